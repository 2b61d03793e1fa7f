/*
 * Puts one short-lived message at a time near the bottom of a screen area. Showing a message first
 * removes the previous one, then builds a new widget, has showOverlay() give it a parent and only
 * then places it, because the position is worked out from that parent's size. The widget deletes
 * itself when its time is up or when the screen it belongs to hides, so the current one is
 * remembered through a QPointer, which turns null by itself.
 */
#include "app/ui/toast.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ui/accessibility.h"
#include "app/ui/device_frame.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"

namespace velmoria::ui {

namespace {

constexpr int bottomMargin = 24;
constexpr int sideMargin = 20;
constexpr int panelGap = 12;
constexpr const char* keepClearProperty = "velmoriaToastKeepsClear";

class ToastWidget : public QWidget {
  public:
    ToastWidget(const QString& text, int milliseconds) : label(new QLabel(text, this)) {
        setObjectName(QStringLiteral("toast"));
        setAccessibleRole(this, QAccessible::AlertMessage);
        setAccessibleName(text);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(
            QStringLiteral("#toast { background: rgba(40, 44, 42, 235); border-radius: 14px; }"));
        label->setObjectName(QStringLiteral("toastText"));
        label->setFont(ui::font(15));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        setTextColor(label, ui::palette::white);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(18, 12, 18, 12);
        layout->addWidget(label);
        // The widget is the timer's context, so a message deleted earlier takes its pending
        // callback with it.
        QTimer::singleShot(milliseconds, this, [this] { deleteLater(); });
    }

    QString text() const { return label->text(); }

    void goWhenHidden(QWidget* screen) {
        scope = screen;
        screen->installEventFilter(this);
    }

    // Centres the message at the bottom of its parent. In a parent 400 wide, a text 200 wide gets
    // 238 with its margins, so the left edge is at 81.
    void place() {
        QWidget* host = parentWidget();
        if (host == nullptr) {
            return;
        }
        int maxWidth = std::max(80, host->width() - 2 * sideMargin);
        int width = std::min(maxWidth, sizeHintFor(maxWidth));
        int height = heightForWidth(width);
        int bottom = host->height() - bottomMargin;
        // Example: with bottom at 776 and a height of 44, a visible marked panel from 740 to 790
        // overlaps, so bottom becomes 740 - 12 = 728.
        for (QWidget* panel : host->findChildren<QWidget*>()) {
            if (panel->property(keepClearProperty).toBool() && panel->isVisible()) {
                QRect area(panel->mapTo(host, QPoint(0, 0)), panel->size());
                if (area.top() < bottom && area.bottom() > bottom - height) {
                    bottom = std::min(bottom, area.top() - panelGap);
                }
            }
        }
        setGeometry((host->width() - width) / 2, std::max(0, bottom - height), width, height);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            place();
        }
        if (watched == scope && event->type() == QEvent::Hide) {
            // Hidden at once, since deleteLater() acts only when control is back in the event
            // loop.
            hide();
            deleteLater();
        }
        return QWidget::eventFilter(watched, event);
    }

  private:
    int sizeHintFor(int maxWidth) const {
        int textWidth = label->fontMetrics().horizontalAdvance(label->text());
        // 36 is the layout's left and right margins, 18 each; 2 more pixels are spare, so rounding
        // does not wrap the last word.
        return std::min(maxWidth, textWidth + 36 + 2);
    }

    QLabel* label;
    QPointer<QWidget> scope;
};

QPointer<ToastWidget>& shown() {
    static QPointer<ToastWidget> current;
    return current;
}

}  // namespace

void Toast::show(QWidget* anyWidgetInFrame, const QString& text, int milliseconds) {
    hide();
    auto* toast = new ToastWidget(text, milliseconds);
    // The paragraph direction follows the interface, so a Hebrew prefix and an English
    // message read correctly from the right.
    toast->setLayoutDirection(direction());
    showOverlay(toast, anyWidgetInFrame);
    toast->place();
    toast->parentWidget()->installEventFilter(toast);
    shown() = toast;
    // Read out at once, wherever the focus is.
    announce(toast, QAccessible::Alert);
}

void Toast::showWhileShown(QWidget* screen, const QString& text, int milliseconds) {
    show(screen, text, milliseconds);
    if (ToastWidget* toast = shown()) {
        toast->goWhenHidden(screen);
    }
}

QString Toast::currentText() {
    ToastWidget* toast = shown();
    // A message whose screen was hidden stays in shown() until it is deleted, hence the isHidden()
    // check.
    return toast != nullptr && !toast->isHidden() ? toast->text() : QString();
}

void Toast::keepClear(QWidget* panel) {
    panel->setProperty(keepClearProperty, true);
}

QWidget* Toast::currentWidget() {
    return shown();
}

void Toast::hide() {
    if (ToastWidget* toast = shown()) {
        toast->hide();
        toast->deleteLater();
    }
    // Cleared now because deletion is deferred; currentWidget() would otherwise still return the
    // old message.
    shown() = nullptr;
}

}  // namespace velmoria::ui
