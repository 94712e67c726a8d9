kp_add_bench(bench_audio LIBS kp_audio)
