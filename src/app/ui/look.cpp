/*
 * Switches the running program between looks and keeps the choice in step with the stored
 * appearance and the desktop. applyAppearance() picks a look and setLook() carries it out: the
 * current look first, then the application palette, style sheets, colours bound to single widgets,
 * and last the callbacks registered through onLookChange(). Colours bound to a widget are stored
 * on it as a dynamic property, so they can be resolved again without a separate registry.
 */
#include "app/ui/look.h"

#include <QApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <utility>
#include <vector>

#include "app/ui/desktop_look.h"
#include "app/ui/style.h"
#include "core/storage/app_settings.h"

namespace velmoria::ui {

namespace {

// Holds a list of bindings, each a list of role, light, dark and contrast in that order.
// setPaletteColour() writes it and applyBindings() reads it by index, so the two must change
// together.
constexpr const char* coloursProperty = "velmoriaColours";

QPalette& lightPalette() {
    // The style's palette as the program started, before any look changed it.
    static QPalette palette = QApplication::palette();
    return palette;
}

void applyBindings(QWidget* widget) {
    const QVariantList bindings = widget->property(coloursProperty).toList();
    // Widgets without bindings keep the palette they inherit; setting one here would give them a
    // palette of their own for no reason.
    if (bindings.isEmpty()) {
        return;
    }
    QPalette colours = widget->palette();
    for (const QVariant& entry : bindings) {
        const QVariantList binding = entry.toList();
        const Colour colour{binding[1].toUInt(), binding[2].toUInt(), binding[3].toUInt()};
        colours.setColor(static_cast<QPalette::ColorRole>(binding[0].toInt()), color(colour));
    }
    widget->setPalette(colours);
}

}  // namespace

LookNotifier& LookNotifier::instance() {
    static auto* notifier = new LookNotifier;
    return *notifier;
}

// Applies the colour now and records it for later looks. A role has one binding: giving Highlight
// a second colour replaces the first entry, so an old colour cannot come back on a change.
void setPaletteColour(QWidget* widget, QPalette::ColorRole role, Colour colour) {
    QVariantList bindings = widget->property(coloursProperty).toList();
    const QVariantList binding = {static_cast<int>(role), colour.light, colour.dark,
                                  colour.contrast};
    bool replaced = false;
    for (QVariant& entry : bindings) {
        if (entry.toList().value(0).toInt() == static_cast<int>(role)) {
            entry = binding;
            replaced = true;
        }
    }
    if (!replaced) {
        bindings.append(QVariant(binding));
    }
    widget->setProperty(coloursProperty, bindings);
    QPalette colours = widget->palette();
    colours.setColor(role, color(colour));
    widget->setPalette(colours);
}

// Does not run `redo` at once, so callers do the first drawing themselves. Qt drops the connection
// when `context` is destroyed.
void onLookChange(QObject* context, std::function<void()> redo) {
    QObject::connect(&LookNotifier::instance(), &LookNotifier::changed, context, std::move(redo));
}

QPalette qtPalette(Look look) {
    if (look == Look::light) {
        return lightPalette();
    }
    namespace p = palette;
    // Roles that are not set below keep the style's own colours.
    QPalette colours = lightPalette();
    auto set = [&](QPalette::ColorRole role, Colour colour) {
        colours.setColor(QPalette::All, role, color(colour.in(look)));
    };
    set(QPalette::Window, p::pageBackground);
    set(QPalette::WindowText, p::ink);
    set(QPalette::Base, p::white);
    set(QPalette::AlternateBase, p::toolkit::timeRowFill);
    set(QPalette::Text, p::ink);
    set(QPalette::Button, p::home::hintFill);
    set(QPalette::ButtonText, p::ink);
    set(QPalette::BrightText, p::ink);
    set(QPalette::Highlight, p::greenHover);
    set(QPalette::HighlightedText, p::white);
    set(QPalette::Link, p::deepGreen);
    set(QPalette::LinkVisited, p::deepGreen);
    set(QPalette::PlaceholderText, p::greyInk);
    set(QPalette::ToolTipBase, p::white);
    set(QPalette::ToolTipText, p::ink);
    // The bevels of Qt's own controls.
    set(QPalette::Light, p::toolkit::sliderGroove);
    set(QPalette::Midlight, p::toolkit::cardBorder);
    set(QPalette::Mid, p::chat::fieldBorder);
    set(QPalette::Dark, p::toolkit::disabledOutline);
    set(QPalette::Shadow, p::frame::bodyFill);
    // Has to follow the calls above, which write all colour groups and would overwrite the
    // disabled one.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        colours.setColor(QPalette::Disabled, role, color(p::disabledInk.in(look)));
    }
    return colours;
}

void setLook(Look look) {
    if (look == currentLook()) {
        return;
    }
    lightPalette();  // taken before the first change
    // Must precede the steps below, since color() resolves a Colour in the current look.
    setCurrentLook(look);
    QApplication::setPalette(qtPalette(look));
    const QWidgetList widgets = QApplication::allWidgets();
    // Sheets first, each set anew even where its colours stay: the polish of a sheet gives the
    // widgets under it whole palettes of the look they were polished in, which only polishing
    // them again in the new one replaces. Polishing gives a widget back the palette it had
    // before, which the colours given to it then replace.
    for (QWidget* widget : widgets) {
        const QString sheet = widget->styleSheet();
        if (!sheet.isEmpty()) {
            widget->setStyleSheet(QString());
            widget->setStyleSheet(restyledSheet(sheet));
        }
    }
    // A loop of its own, after all sheets: in a shared loop a child visited before its parent
    // would get its colours, then lose them when the parent's sheet is polished again.
    for (QWidget* widget : widgets) {
        applyBindings(widget);
    }
    emit LookNotifier::instance().changed();
    // The list is fetched anew because the callbacks just run may have created or deleted widgets.
    for (QWidget* widget : QApplication::allWidgets()) {
        widget->update();
    }
}

namespace {

QPointer<DesktopLook>& followedDesktop() {
    static QPointer<DesktopLook> desktop;
    return desktop;
}

}  // namespace

// Replaces the desktop being followed. The old connection is cut first, so passing the same
// desktop twice does not apply a change twice. Null is allowed and leaves "system" at the light
// look.
void followAppearance(DesktopLook* desktop) {
    QPointer<DesktopLook>& followed = followedDesktop();
    if (followed) {
        QObject::disconnect(followed, nullptr, &LookNotifier::instance(), nullptr);
    }
    followed = desktop;
    if (desktop != nullptr) {
        QObject::connect(desktop, &DesktopLook::changed, &LookNotifier::instance(),
                         [] { applyAppearance(); });
    }
    applyAppearance();
}

void applyAppearance() {
    switch (AppSettings::appearance()) {
        case Appearance::light:
            setLook(Look::light);
            return;
        case Appearance::dark:
            setLook(Look::dark);
            return;
        case Appearance::highContrast:
            setLook(Look::highContrast);
            return;
        case Appearance::system:
            break;
    }
    // The pointer clears itself when the desktop object is destroyed, and the light look then
    // applies.
    const QPointer<DesktopLook>& desktop = followedDesktop();
    setLook(desktop ? desktop->look() : Look::light);
}

}  // namespace velmoria::ui
