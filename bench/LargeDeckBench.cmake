# The large decks' bench builds its decks with the sample generator's classes.
target_link_libraries(bench_LargeDeckBench PRIVATE lumora_samples)
