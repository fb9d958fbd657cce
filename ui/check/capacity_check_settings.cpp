/*
 * Reads and writes the capacity check in QSettings, one key per input under "capacityCheck/".
 * Loading starts from DefaultCapacityCheck. Each helper overwrites a field only when the stored
 * value is present and converts, so a missing or unreadable key keeps the default. Saving writes
 * every key and stores enums as their name keys, which the loaders turn back with the matching
 * FromKey lookups.
 */
#include "check/capacity_check_settings.h"

#include <QSettings>

#include "vemo/capacity_check_names.h"

namespace vemo::ui {

namespace {

// Key("diameter") gives "capacityCheck/diameter".
QString Key(const char* name) { return QStringLiteral("capacityCheck/") + QLatin1String(name); }

template <typename Enum>
void LoadNamed(const QSettings& settings, const char* name, std::optional<Enum> (*fromKey)(std::string_view),
               Enum& value) {
    // The stored value is read as text and passed to the name lookup. When the lookup gives no
    // value, the field is left as it was.
    if (const auto named = fromKey(settings.value(Key(name)).toString().toStdString())) value = *named;
}

void LoadInt(const QSettings& settings, const char* name, int& value) {
    bool ok = false;
    // toInt clears ok for a missing key or for text that is not an integer, such as "12.5", so the
    // default survives.
    const int read = settings.value(Key(name)).toInt(&ok);
    if (ok) value = read;
}

void LoadDouble(const QSettings& settings, const char* name, double& value) {
    bool ok = false;
    const double read = settings.value(Key(name)).toDouble(&ok);
    if (ok) value = read;
}

void LoadBool(const QSettings& settings, const char* name, bool& value) {
    const QVariant read = settings.value(Key(name));
    // Only presence is checked here. Unlike the numeric loaders, any stored value is taken through
    // QVariant::toBool without a conversion check.
    if (read.isValid()) value = read.toBool();
}

}  // namespace

CapacityCheckSettings DefaultCapacityCheck() {
    CapacityCheckSettings check;
    // Every other field, enabled included, keeps its in-class initialiser. Only the faying surface
    // is set.
    check.inputs.surface = FayingSurface::Grit;
    return check;
}

CapacityCheckSettings LoadCapacityCheck(const QSettings& settings) {
    CapacityCheckSettings check = DefaultCapacityCheck();
    CapacityCheckInputs& in = check.inputs;
    LoadBool(settings, "enabled", check.enabled);
    LoadNamed(settings, "connection", ConnectionFromKey, in.connection);
    LoadNamed(settings, "grade", GradeFromKey, in.grade);
    LoadInt(settings, "diameter", in.diameter);
    LoadNamed(settings, "steel", SteelFromKey, in.steel);
    LoadInt(settings, "shearPlanes", in.shearPlanes);
    LoadDouble(settings, "bearingThickness", in.bearingThickness);
    LoadBool(settings, "threadsInShearPlane", in.threadsInShearPlane);
    LoadInt(settings, "frictionPlanes", in.frictionPlanes);
    // An empty surface means μ was typed.
    const QVariant surface = settings.value(Key("surface"));
    // Whenever the key exists, the lookup's result replaces the optional surface whole, empty or
    // not. Only a missing key keeps the default Grit.
    if (surface.isValid()) in.surface = SurfaceFromKey(surface.toString().toStdString());
    LoadDouble(settings, "slipCoefficient", in.slipCoefficient);
    LoadNamed(settings, "hole", HoleFromKey, in.hole);
    return check;
}

void SaveCapacityCheck(QSettings& settings, const CapacityCheckSettings& check) {
    const CapacityCheckInputs& in = check.inputs;
    // Every key is written on each save, whatever enabled holds.
    settings.setValue(Key("enabled"), check.enabled);
    settings.setValue(Key("connection"), QString::fromLatin1(ConnectionKey(in.connection)));
    settings.setValue(Key("grade"), QString::fromLatin1(GradeKey(in.grade)));
    settings.setValue(Key("diameter"), in.diameter);
    settings.setValue(Key("steel"), QString::fromLatin1(SteelKey(in.steel)));
    settings.setValue(Key("shearPlanes"), in.shearPlanes);
    settings.setValue(Key("bearingThickness"), in.bearingThickness);
    settings.setValue(Key("threadsInShearPlane"), in.threadsInShearPlane);
    settings.setValue(Key("frictionPlanes"), in.frictionPlanes);
    // An unset surface is written as an empty string rather than removed. The key therefore stays
    // present, and loading does not fall back to Grit.
    settings.setValue(Key("surface"), in.surface ? QString::fromLatin1(SurfaceKey(*in.surface)) : QString());
    settings.setValue(Key("slipCoefficient"), in.slipCoefficient);
    settings.setValue(Key("hole"), QString::fromLatin1(HoleKey(in.hole)));
}

}  // namespace vemo::ui
