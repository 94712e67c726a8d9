kp_add_bench(bench_ui LIBS kp_ui kp_render)
