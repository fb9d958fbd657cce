#pragma once

#include "vemo/calc_type.h"
#include "vemo/capacity_check.h"

// The capacity check as a front end edits it: whether it is on, the inputs
// it keeps while it is off, and which of them apply.

namespace vemo {

struct CheckSettings {
    bool enabled = false;
    CapacityCheckInputs inputs;
    friend bool operator==(const CheckSettings&, const CheckSettings&) = default;
};

// What a first run shows: the check off, a friction connection with
// blasted faying surfaces, and ∑t and a typed μ left empty for the user.
CheckSettings DefaultCheckSettings();

// The check dialog's inputs that apply, and so are enabled, while the check
// is on: the connections the main dialog's bolt kind allows (ConnectionsFor),
// the grade, diameter and steel, and what the connection reads (InputsOf),
// the typed μ only without a faying surface chosen, the detailing dialog. Nothing applies while
// the check is off. A change of the bolt kind or of the calculation type
// changes no input: the dialog shows the connection the kind allows
// (ConnectionFor) and the grade that connection takes (GradeUnder), and a
// run whose connection does not fit the kind is stopped with a message.
struct CheckFields {
    bool friction = false;
    bool bearing = false;
    bool ordinary = false;
    bool grade = false;
    bool diameter = false;
    bool steel = false;
    bool shearPlanes = false;
    bool bearingThickness = false;
    bool threadsInShearPlane = false;
    bool frictionPlanes = false;
    bool hole = false;
    bool surface = false;
    bool slipCoefficient = false;  // the μ field, typed
    bool slipNote = false;         // the note beside it: the table's μ or the typed range
    bool detailing = false;        // 构造…: the detailing inputs (DetailingFieldsThatApply)
};
CheckFields CheckFieldsThatApply(bool enabled, BoltKind kind, Connection connection, bool slipTyped);

}  // namespace vemo
