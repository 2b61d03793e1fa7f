#pragma once

// The composer at the bottom of the conversation: the input for the question being asked and
// its action. It reports what the user does; the screen checks and keeps the answer.

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velmoria {

class CompactTimePicker;
class RatingRow;

// The round green send button with an upward arrow.
class SendButton : public QAbstractButton {
    Q_OBJECT

  public:
    explicit SendButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {46, 46}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Keeps a text field as high as its wrapped lines, from one up to `maxLines`; beyond that it
// scrolls. The lines are counted again whenever the text or the field's width changes.
void growWithLines(QPlainTextEdit* field, int maxLines);

// The notes field: one to three lines; Enter sends, Shift+Enter starts a new line.
class NotesField : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit NotesField(QWidget* parent = nullptr);

  signals:
    void sendRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class ChatComposer : public QWidget {
    Q_OBJECT

  public:
    enum class Kind { clock, number, rating, emotions, notes };
    static Kind kindOf(int question);
    // The hour a clock question's wheel starts at: the evening for going to bed, the early
    // morning for waking up.
    static int firstHour(int question);

    struct Inputs {
        int question = 0;
        QString text;  // what the text field starts with
        QString pickerHour;
        QString pickerMinute;
        qreal rowHeight = 43;
        std::optional<int> selectedRating;
    };

    explicit ChatComposer(const Inputs& inputs, QWidget* parent = nullptr);

    int question() const { return asked; }
    Kind kind() const { return inputKind; }
    // The text field's content (empty for the wheel, the faces and the emotions).
    QString text() const;
    void setRowHeight(qreal rowHeight);
    // Keeps the whole composer within `maxHeight`; the input part scrolls when it must.
    void fitHeight(int maxHeight);
    void setSelectedRating(std::optional<int> rating);
    // Puts the keyboard focus on the answer control: the wheel's hours, the text field, the
    // face Tab reaches, or "Select emotions".
    void focusAnswer();
    // The controls Tab visits, in order: the answer control, then what sends it.
    QList<QWidget*> tabStops() const;
    void retranslate();

    CompactTimePicker* picker() const { return wheel; }
    RatingRow* ratingRow() const { return faces; }

  signals:
    // The send button, Enter in a text field, or "Continue" under the faces.
    void sendRequested();
    void hourChanged(const QString& hour);
    void minuteChanged(const QString& minute);
    void faceTapped(int rating);
    void emotionsRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The steps of building: the answer control the question takes, the button that sends it
    // or acts (the send button goes at the end of the input's line and is returned), and the
    // scrolling input part with that button.
    void addInput(const Inputs& inputs, QVBoxLayout* inputColumn);
    QWidget* addButton();
    void layOut(QWidget* lineEnd);
    QWidget* answerBox(QWidget* input, QWidget* parent);

    int asked;
    Kind inputKind;
    QScrollArea* inputScroller = nullptr;
    QWidget* inputPart = nullptr;
    QLabel* boxTitle = nullptr;
    QLabel* note = nullptr;
    QLineEdit* numberField = nullptr;
    NotesField* notesField = nullptr;
    CompactTimePicker* wheel = nullptr;
    RatingRow* faces = nullptr;
    SendButton* send = nullptr;
    QPushButton* action = nullptr;  // "Continue" or "Select emotions"
    int heightLimit = QWIDGETSIZE_MAX;
};

}  // namespace velmoria
