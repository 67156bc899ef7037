# Sourced by the build scripts: the one job-count rule. KORVANE_JOBS if set,
# else the core count up to eight (the plug-in build compiles the framework
# too, and the machine may be shared).
jobs=${KORVANE_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
