/*
 * Follows the desktop's look over the session bus. The constructor subscribes to changes, then
 * reads both settings once; later signals overwrite one stored number at a time. Each path ends in
 * apply, which derives the look from the two numbers together.
 */
#include "app/ui/desktop_look_portal.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QVariant>
#include <optional>
#include <utility>

namespace velmoria::ui {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");

// The number inside a value, however many variants wrap it (Read wraps it twice).
std::optional<uint> numberIn(QVariant value) {
    // The depth limit bounds the unwrapping; a value still wrapped after four rounds, or not
    // numeric, gives nothing.
    for (int depth = 0; depth < 4 && value.canConvert<QDBusVariant>() &&
                        value.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth) {
        value = value.value<QDBusVariant>().variant();
    }
    bool ok = false;
    const uint number = value.toUInt(&ok);
    return ok ? std::optional<uint>(number) : std::nullopt;
}

}  // namespace

DesktopLook* DesktopLook::forThisDesktop(QObject* parent) {
    return new PortalLook(QDBusConnection::sessionBus(), parent);
}

PortalLook::PortalLook(QDBusConnection connection, QObject* parent)
    : DesktopLook(parent), bus(std::move(connection)) {
    if (!bus.isConnected()) {
        return;
    }
    // Subscribing before the first read means a change made between the two still arrives as a
    // signal.
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"),
                this, SLOT(settingChanged(QDBusMessage)));
    colorScheme = read(QStringLiteral("color-scheme")).value_or(0);
    contrast = read(QStringLiteral("contrast")).value_or(0);
    apply();
}

std::optional<uint> PortalLook::read(const QString& key) const {
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                                       QStringLiteral("Read"));
    call << appearanceGroup << key;
    // This blocks the calling thread for up to 400 ms, and the constructor asks twice in a row. An
    // error or a timeout is no ReplyMessage and gives nothing, which the constructor turns into 0.
    const QDBusMessage answer = bus.call(call, QDBus::Block, firstAnswerMilliseconds);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
        return std::nullopt;
    }
    return numberIn(answer.arguments().constFirst());
}

void PortalLook::settingChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() != 3 || arguments[0].toString() != appearanceGroup) {
        return;
    }
    const QString key = arguments[1].toString();
    const uint number = numberIn(arguments[2]).value_or(0);
    if (key == QLatin1String("color-scheme")) {
        colorScheme = number;
    } else if (key == QLatin1String("contrast")) {
        contrast = number;
    } else {
        // Other appearance keys leave both numbers as they were.
        return;
    }
    apply();
}

void PortalLook::apply() {
    // Contrast is tested first: contrast 1 with scheme 1 gives high contrast, contrast 0 with
    // scheme 1 gives dark.
    update(contrast == 1 ? Look::highContrast : colorScheme == 1 ? Look::dark : Look::light);
}

}  // namespace velmoria::ui
