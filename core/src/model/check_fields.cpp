#include "vemo/check_fields.h"

#include <algorithm>

#include "vemo/capacity_check_names.h"

namespace vemo {

CheckSettings DefaultCheckSettings() {
    CheckSettings check;
    check.inputs.surface = FayingSurface::Grit;
    return check;
}

CheckFields CheckFieldsThatApply(bool enabled, BoltKind kind, Connection connection, bool slipTyped) {
    if (!enabled) return {};
    const auto allowed = ConnectionsFor(kind);
    const auto allows = [&allowed](Connection c) {
        return std::find(allowed.begin(), allowed.end(), c) != allowed.end();
    };
    const ConnectionInputs uses = InputsOf(connection);
    return {.friction = allows(Connection::Friction),
            .bearing = allows(Connection::Bearing),
            .ordinary = allows(Connection::Ordinary),
            .grade = true,
            .diameter = true,
            .steel = true,
            .shearPlanes = uses.shearPlanes,
            .bearingThickness = uses.bearingThickness,
            .threadsInShearPlane = uses.threadsInShearPlane,
            .frictionPlanes = uses.frictionPlanes,
            .hole = uses.hole,
            .surface = uses.slip,
            .slipCoefficient = uses.slip && slipTyped,
            .slipNote = uses.slip,
            .detailing = true};
}

}  // namespace vemo
