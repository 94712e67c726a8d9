kp_add_bench(bench_paint LIBS kp_paint)
