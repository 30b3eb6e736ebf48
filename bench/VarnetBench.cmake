# The colour benchmark calls Varnet.dll's export.
target_link_libraries(bench_VarnetBench PRIVATE Varnet)
