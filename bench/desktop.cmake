if(KP_BUILD_DESKTOP)
  kp_add_bench(bench_desktop LIBS kp_desktop)
endif()
