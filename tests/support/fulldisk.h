#pragma once

#include <QScopeGuard>

#include <csignal>
#include <sys/resource.h>

/// The result of @p write when no file can grow beyond a few bytes.
template <typename Write>
bool onFullDisk(Write write)
{
    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tight = {64, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    const auto restore = qScopeGuard([&usual] { setrlimit(RLIMIT_FSIZE, &usual); });
    return write();
}
