/*
 * Puts a panel's translated name into a translated notice and hands it to the notifier, if there
 * is one.
 */
#include "MainGame/MainUI/NotYet.h"

#include "Global/Notifier/Notifier.h"
#include "Global/ScreenContext.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/io/NamedFormat.h"

std::string NotYet::text(const ScreenContext& context, const std::string& panel) {
    // Without a sim the key itself stands in for its translation.
    auto tr = [&context](const std::string& key) { return context.sim ? context.sim->tr(key) : key; };
    return eng::NamedFormat::format_named(tr(KEY), eng::Dictionary{{"panel", tr(panel)}});
}

void NotYet::tell(const ScreenContext& context, const std::string& panel) {
    if (context.notifier)
        context.notifier->new_message(text(context, panel));
}
