kp_add_bench(bench_core LIBS kp_core)
