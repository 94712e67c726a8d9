pkg_check_modules(KP_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
kp_add_bench(bench_storage LIBS kp_storage PkgConfig::KP_SQLITE3)
