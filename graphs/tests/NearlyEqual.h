#pragma once

#include <QtTest>

#include <cmath>

// Compares a computed value with one worked out by hand to a stated tolerance, and says both
// when they differ.
inline bool nearlyEqual(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

#define QCOMPARE_NEAR(actual, expected, tolerance)                                                 \
    QVERIFY2(nearlyEqual((actual), (expected), (tolerance)),                                       \
             qPrintable(QStringLiteral("%1 is not %2")                                             \
                            .arg(double(actual), 0, 'g', 10)                                       \
                            .arg(double(expected), 0, 'g', 10)))
