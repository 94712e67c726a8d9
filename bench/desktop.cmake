if(TARGET kp_desktop)
  kp_add_bench(bench_desktop LIBS kp_desktop)
endif()
