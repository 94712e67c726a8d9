kp_add_bench(bench_anim LIBS kp_anim)
