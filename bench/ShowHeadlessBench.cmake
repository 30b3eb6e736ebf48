# The headless show bench plays the generator's deck through the program's own show.
target_link_libraries(bench_ShowHeadlessBench PRIVATE lumora_samples)
add_dependencies(bench_ShowHeadlessBench Rizivazaro Animation Morvath)
