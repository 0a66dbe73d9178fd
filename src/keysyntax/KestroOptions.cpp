/*
 * Moves Kestro's options between the settings file and a KestroOptions value, pairing keys and
 * fields through kOptionKeys in both directions.
 */
#include "keysyntax/KestroOptions.h"

#include "platform/files/IniFile.h"
#include "settings/SettingsKeys.h"

namespace Kestro {

namespace {

QString section() { return QLatin1String(Settings::kMiscellaneous); }

// The default the settings' key list gives an option.
int defaultOf(const OptionKey& k)
{
    const Settings::Key* key = Settings::findKey(section(), QLatin1String(k.name));
    // A key without a listed default falls back to the struct's own initial value.
    return key && key->def ? QString::fromLatin1(key->def).toInt() : KestroOptions().*k.value;
}

} // namespace

KestroOptions GetKestroOptions(const IniFile& ini)
{
    KestroOptions o;
    for (const OptionKey& k : kOptionKeys)
        o.*k.value = ini.readInt(section(), QLatin1String(k.name), defaultOf(k));
    return o;
}

StepResult SaveKestroOptions(IniFile& ini, const KestroOptions& options)
{
    IniFile::Batch batch(ini);
    bool written = true;
    for (int i : kWriteOrder) {
        const OptionKey& k = kOptionKeys[size_t(i)];
        // The write stands before `&& written`, so one failed key does not keep the later keys
        // from being written.
        written = ini.writeNumber(section(), QLatin1String(k.name), options.*k.value, k.blankForm) && written;
    }
    written = batch.commit() && written;
    return StepResult::check(written, QStringLiteral("Could not write Kestro's options to ") + ini.path());
}

} // namespace Kestro
