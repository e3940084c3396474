#pragma once

#include <QStringList>

// The value texts of the phaser editors' displays, worded from the console's own number tables
// so that a display never reads other than the console's screen.
namespace PhaserTables {

// The speed knobs: "SYNC ON" at 0, then 0.1 Hz at 1 to 10 Hz at 251, evenly in octaves, with
// three decimals below 10 Hz ("0.100", "1.000", "9.817") and two at it ("10.00").
const QStringList& speed();
// The manual, depth, feedback and colour knobs: 0.00 to 10.00 in steps of 0.04, two decimals.
const QStringList& amount();

} // namespace PhaserTables
