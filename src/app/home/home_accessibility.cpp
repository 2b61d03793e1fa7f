#include "app/home/home_accessibility.h"

#include <QAccessible>

#include "app/home/home_bars.h"
#include "app/home/home_calendar.h"
#include "app/home/home_card_list.h"
#include "app/ui/measure_text.h"
#include "app/ui/painted_accessible.h"
#include "app/ui/style.h"

namespace velmoria {

namespace {

using std::chrono::sys_days;

const QString editAction = QStringLiteral("edit");
const QString shareAction = QStringLiteral("share");
const QString deleteAction = QStringLiteral("delete");

// The cards of a list: each says its date and title, then its measures as the card writes them;
// its actions are those of the card's buttons, and pressing it opens it.
class CardListAccessible : public PaintedItemsAccessible {
  public:
    explicit CardListAccessible(HomeCardList* list)
        : PaintedItemsAccessible(list, QAccessible::List) {}

    int itemCount() const override { return list()->rowCount(); }
    QAccessible::Role itemRole(int) const override { return QAccessible::ListItem; }

    QString itemText(int item, QAccessible::Text text) const override {
        const RecordCardFacts& facts = list()->factsAt(item);
        switch (text) {
            case QAccessible::Name:
                return ui::text("CARD_SPOKEN_NAME")
                    .arg(ui::leftToRightRun(ui::dateText(facts.day)), facts.title());
            case QAccessible::Description: {
                QStringList lines = facts.measureTexts();
                if (facts.judged) {
                    lines << facts.adherenceLine();
                }
                lines.removeAll(QString());
                return lines.join(QStringLiteral(". "));
            }
            default:
                return {};
        }
    }

    QAccessible::State itemState(int item) const override {
        QAccessible::State state;
        state.selectable = true;
        state.selected = item == list()->currentRow();
        return state;
    }
    QRect itemRect(int item) const override { return list()->rowRect(item); }
    int focusedItem() const override { return list()->rowCount() > 0 ? list()->currentRow() : -1; }

    QStringList itemActions(int) const override {
        return {pressAction(), editAction, shareAction, deleteAction};
    }
    QString itemActionName(const QString& action) const override {
        if (action == pressAction()) {
            return ui::text("OPEN");
        }
        return RecordCardPainter::actionHint(cardAction(action));
    }
    void doItemAction(int item, const QString& action) override {
        list()->clickAction(item, cardAction(action));
    }

  private:
    HomeCardList* list() const { return static_cast<HomeCardList*>(painted()); }
    static CardAction cardAction(const QString& action) {
        return action == editAction     ? CardAction::edit
               : action == shareAction  ? CardAction::share
               : action == deleteAction ? CardAction::remove
                                        : CardAction::open;
    }
};

// The days of the month shown: each says its date, then whether it is today and whether it
// has an entry, a draft or none; the selected day is selected, days after today are disabled.
class MonthGridAccessible : public PaintedItemsAccessible {
  public:
    explicit MonthGridAccessible(MonthGridWidget* grid)
        : PaintedItemsAccessible(grid, QAccessible::List) {}

    int itemCount() const override { return grid()->grid().days; }
    QAccessible::Role itemRole(int) const override { return QAccessible::ListItem; }

    QString itemText(int item, QAccessible::Text text) const override {
        const Day day = dayOf(item);
        switch (text) {
            case QAccessible::Name:
                return ui::dayLabel(day);
            case QAccessible::Description: {
                QStringList said;
                if (day == grid()->today()) {
                    said << ui::text("SPOKEN_TODAY");
                }
                switch (grid()->entryOn(day)) {
                    case MonthGridWidget::DayEntry::finished:
                        said << ui::text("SPOKEN_DAY_ENTRY");
                        break;
                    case MonthGridWidget::DayEntry::draft:
                        said << ui::text("SPOKEN_DAY_DRAFT");
                        break;
                    case MonthGridWidget::DayEntry::none:
                        said << ui::text("SPOKEN_DAY_NO_ENTRY");
                        break;
                }
                return said.join(QStringLiteral(", "));
            }
            default:
                return {};
        }
    }

    QAccessible::State itemState(int item) const override {
        const Day day = dayOf(item);
        QAccessible::State state;
        state.selectable = true;
        state.selected = day == grid()->selectedDay();
        state.disabled = !grid()->isSelectable(day);
        return state;
    }
    QRect itemRect(int item) const override { return grid()->cellRect(dayOf(item)); }
    int focusedItem() const override {
        return itemCount() > 0
                   ? static_cast<int>(static_cast<unsigned>(grid()->cursorDay().day())) - 1
                   : -1;
    }

    QStringList itemActions(int item) const override {
        if (!grid()->isSelectable(dayOf(item))) {
            return {};
        }
        return {pressAction()};
    }
    QString itemActionName(const QString&) const override { return ui::text("SPOKEN_CHOOSE_DAY"); }
    void doItemAction(int item, const QString&) override { emit grid()->daySelected(dayOf(item)); }

  private:
    MonthGridWidget* grid() const { return static_cast<MonthGridWidget*>(painted()); }
    Day dayOf(int item) const {
        return Day(sys_days(grid()->grid().first) + std::chrono::days{item});
    }
};

QAccessibleInterface* homeInterface(const QString&, QObject* object) {
    if (auto* list = qobject_cast<HomeCardList*>(object)) {
        return new CardListAccessible(list);
    }
    if (auto* grid = qobject_cast<MonthGridWidget*>(object)) {
        return new MonthGridAccessible(grid);
    }
    if (auto* tab = qobject_cast<HomeTopTab*>(object)) {
        return new ChoiceButtonAccessible(tab, QAccessible::PageTab,
                                          [tab] { return tab->isSelected(); });
    }
    if (auto* entry = qobject_cast<BottomBarEntry*>(object)) {
        return new ChoiceButtonAccessible(entry, QAccessible::PageTab,
                                          [entry] { return entry->isSelected(); });
    }
    if (qobject_cast<HomeTopTabs*>(object) != nullptr ||
        qobject_cast<HomeBottomBar*>(object) != nullptr) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::PageTabList);
    }
    return nullptr;
}

}  // namespace

void installHomeAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(homeInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace velmoria
