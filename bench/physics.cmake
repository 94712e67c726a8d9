pkg_check_modules(KP_BOX2D REQUIRED IMPORTED_TARGET box2d)
kp_add_bench(bench_physics LIBS kp_physics PkgConfig::KP_BOX2D)
