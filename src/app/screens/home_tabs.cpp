#include "screens/home_tabs.h"

#include <QLabel>
#include <QVBoxLayout>

#include "screens/pdf_report_screen.h"
#include "screens/sleep_charts_screen.h"
#include "screens/sleep_chat_screen.h"
#include "ui/screen.h"
#include "ui/style.h"

namespace velmoria {

namespace {

// Stands in for a screen that is not part of the program yet.
class ComingScreen : public ui::Screen {
  public:
    explicit ComingScreen(QString name, QWidget* parent = nullptr)
        : ui::Screen(parent), name(std::move(name)), label(new QLabel(this)) {
        ui::setBackground(this, 0xFFF1F3F2);
        label->setFont(ui::font(20, 600));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        ui::setTextColor(label, 0xFF74994E);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label);
        retranslate();
    }

  protected:
    void retranslate() override {
        label->setText(name + QStringLiteral("\n") +
                       ui::t("Скоро здесь", "Coming soon", "בקרוב כאן"));
    }

  private:
    QString name;
    QLabel* label;
};

}  // namespace

HomeTabScreens makeHomeTabScreens(QWidget* parent, std::function<void()> onRecordsChanged) {
    (void)onRecordsChanged;
    HomeTabScreens screens;
    screens.pdf = new PdfReportScreen(parent);
    auto* charts = new SleepChartsScreen(parent);
    screens.charts = charts;
    screens.showRecords = [charts](const std::vector<Json>& records) {
        charts->setRecords(records);
    };
    screens.profile = new ComingScreen(QStringLiteral("Profile"), parent);
    screens.info = new ComingScreen(QStringLiteral("Info"), parent);
    return screens;
}

ui::Screen* makeEntryConversation(Day day, bool edit) {
    return new SleepChatScreen(day, edit);
}

}  // namespace velmoria
