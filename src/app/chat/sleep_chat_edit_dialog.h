#pragma once

// The dialog that changes one answer of a finished record (every question but the emotions):
// a text field, or five number chips for the two ratings, with an error line that keeps the
// dialog open until the value passes the question's check.

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace velmoria {

class AnswerEditor : public QWidget {
    Q_OBJECT

  public:
    AnswerEditor(int question, const QString& answer, QWidget* parent = nullptr);

    // The value to store, or nothing after showing why it is refused. Empty notes become "—".
    std::optional<QString> check();
    QString errorText() const;
    std::optional<int> selectedRating() const;
    // What the field or the chips hold now, unchecked; and whether it differs from the start.
    QString currentValue() const;
    bool changed() const { return currentValue() != startValue; }
    int questionNumber() const { return question; }

  private:
    int question;
    QString startValue;
    QLineEdit* line = nullptr;
    QPlainTextEdit* notes = nullptr;
    QButtonGroup* chips = nullptr;
    QLabel* error;
};

// Opens the dialog over `owner`; `applied` hears the checked value, and nothing on "Cancel".
// `closed` runs after every way of closing it, after `applied`.
// Returns the editor, which lives as long as the dialog.
AnswerEditor* openAnswerEditDialog(QWidget* owner, int question, const QString& answer,
                                   std::function<void(const QString&)> applied,
                                   std::function<void()> closed = {});

}  // namespace velmoria
