kp_add_bench(bench_render LIBS kp_render)
