// How a screen reader sees the charts tab: each chart says its title, and in its description the
// period, the average and the number of entries; its items are the days that have a value, one
// by one. The period choices are radio buttons, the cards groups.
#include <QAccessible>

#include "app/charts/chart_card.h"
#include "app/charts/sleep_pattern_card.h"
#include "app/charts/week_compare_card.h"
#include "app/ui/painted_accessible.h"

namespace velmoria::charts_detail {

namespace {

class ChartAccessible : public PaintedItemsAccessible {
  public:
    explicit ChartAccessible(ChartArea* area) : PaintedItemsAccessible(area, QAccessible::Chart) {}

    int itemCount() const override { return area()->itemCount(); }
    QAccessible::Role itemRole(int) const override { return QAccessible::ListItem; }
    QString itemText(int item, QAccessible::Text text) const override {
        return text == QAccessible::Name ? area()->valueText(dayOf(item)) : QString();
    }
    QAccessible::State itemState(int) const override { return {}; }
    QRect itemRect(int item) const override { return area()->dayRect(dayOf(item)); }
    int focusedItem() const override { return itemCount() > 0 ? area()->currentItem() : -1; }

  private:
    ChartArea* area() const { return static_cast<ChartArea*>(painted()); }
    int dayOf(int item) const { return area()->valuedDays()[static_cast<size_t>(item)]; }
};

// The pattern's items are its nights, every one of them, recorded or not.
class PatternAccessible : public PaintedItemsAccessible {
  public:
    explicit PatternAccessible(PatternArea* area)
        : PaintedItemsAccessible(area, QAccessible::Chart) {}

    int itemCount() const override { return area()->itemCount(); }
    QAccessible::Role itemRole(int) const override { return QAccessible::ListItem; }
    QString itemText(int item, QAccessible::Text text) const override {
        return text == QAccessible::Name ? area()->rowText(item) : QString();
    }
    QAccessible::State itemState(int) const override { return {}; }
    QRect itemRect(int item) const override { return area()->rowRect(item); }
    int focusedItem() const override { return itemCount() > 0 ? area()->currentItem() : -1; }

  private:
    PatternArea* area() const { return static_cast<PatternArea*>(painted()); }
};

QAccessibleInterface* chartsInterface(const QString&, QObject* object) {
    if (auto* pattern = dynamic_cast<PatternArea*>(object)) {
        return new PatternAccessible(pattern);
    }
    if (auto* area = dynamic_cast<ChartArea*>(object)) {
        return new ChartAccessible(area);
    }
    if (auto* choice = dynamic_cast<PeriodChoice*>(object)) {
        return new ChoiceButtonAccessible(choice, QAccessible::RadioButton,
                                          [choice] { return choice->isChecked(); });
    }
    if (dynamic_cast<ChartCard*>(object) != nullptr ||
        dynamic_cast<WeekCompareCard*>(object) != nullptr ||
        dynamic_cast<SleepPatternCard*>(object) != nullptr) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    }
    return nullptr;
}

}  // namespace

void installChartsAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(chartsInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace velmoria::charts_detail
