#pragma once

#include <QString>

/// The seed of a random test. Each test names a default, so that a plain run draws the same cases every time;
/// setting NORVANE_TEST_SEED to a number draws other cases in every random test, derived from that number and
/// the test's default so that two tests still draw apart. Any seed must pass.
inline quint32 testSeed(quint32 fallback)
{
    bool ok = false;
    const quint32 chosen = qEnvironmentVariable("NORVANE_TEST_SEED").toUInt(&ok);
    if (!ok)
        return fallback;
    quint64 mixed = (quint64(chosen) << 32 | fallback) * 0x9E3779B97F4A7C15ull;
    return quint32(mixed >> 32 ^ mixed);
}
