# How many compile jobs a build may run: one per core, but no more than the free memory holds
# (about 1 GB a job) nor than the cores the machine's load leaves idle, keeping a quarter of the
# cores whatever the load (the load average still counts a build that just ended). ZUX_JOBS sets
# it outright.
zux_build_jobs() {
    if [ -n "${ZUX_JOBS:-}" ]; then
        echo "$ZUX_JOBS"
        return
    fi
    local cores mem_gb load idle jobs
    cores=$(nproc)
    mem_gb=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo 2>/dev/null)
    load=$(awk '{ print int($1 + 0.5) }' /proc/loadavg 2>/dev/null)
    jobs=$cores
    [ -n "$mem_gb" ] && [ "$mem_gb" -lt "$jobs" ] && jobs=$mem_gb
    idle=$((cores - ${load:-0}))
    [ "$idle" -lt $(((cores + 3) / 4)) ] && idle=$(((cores + 3) / 4))
    [ "$idle" -lt "$jobs" ] && jobs=$idle
    [ "$jobs" -lt 1 ] && jobs=1
    echo "$jobs"
}
