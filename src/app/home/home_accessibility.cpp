/*
 * Answers Qt's accessibility queries for the home screen's painted widgets. Qt hands the factory
 * an object, and the factory returns an interface chosen by the object's class, or null. The card
 * list's interface keeps no copy of the records: rows, texts, positions and the current row are
 * read from the list at each query. Actions travel the other way, from an action's id through a
 * CardAction to the list's clickAction.
 */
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

// These ids are compared in cardAction and are not translated; itemActionName gives the wording a
// user hears.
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
                // A measure without a text would otherwise leave a bare ". " between its
                // neighbours when the lines are joined.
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
    // An empty list has no focused item, whatever currentRow() says; -1 stands for none.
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
    // Any id that is not edit, share or delete means open, and that is how pressAction() reaches
    // clickAction.
    static CardAction cardAction(const QString& action) {
        return action == editAction     ? CardAction::edit
               : action == shareAction  ? CardAction::share
               : action == deleteAction ? CardAction::remove
                                        : CardAction::open;
    }
};

QAccessibleInterface* homeInterface(const QString&, QObject* object) {
    if (auto* list = qobject_cast<HomeCardList*>(object)) {
        return new CardListAccessible(list);
    }
    // The lambda is asked for the choice when the state is needed, so the interface holds no flag
    // that could go stale.
    if (auto* tab = qobject_cast<HomeTopTab*>(object)) {
        return new ChoiceButtonAccessible(tab, QAccessible::PageTab,
                                          [tab] { return tab->isSelected(); });
    }
    if (auto* entry = qobject_cast<BottomBarEntry*>(object)) {
        return new ChoiceButtonAccessible(entry, QAccessible::PageTab,
                                          [entry] { return entry->isSelected(); });
    }
    // The two containers need no more than the role that groups their tabs; the stock widget
    // interface does the rest.
    if (qobject_cast<HomeTopTabs*>(object) != nullptr ||
        qobject_cast<HomeBottomBar*>(object) != nullptr) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::PageTabList);
    }
    // Null tells Qt that this factory does not know the object, and Qt goes on to the other
    // factories.
    return nullptr;
}

}  // namespace

void installHomeAccessibility() {
    // The widgets' constructors call this again and again; the static's initialiser runs once, so
    // the factory is not registered twice.
    static const bool installed = [] {
        QAccessible::installFactory(homeInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace velmoria
