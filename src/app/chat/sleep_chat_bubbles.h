#pragma once

// The pieces of the conversation list: question, answer and system bubbles, the evening hint,
// and the captions. Questions and system lines sit on the left, answers on the right, in every
// language; the text inside follows the reading direction, an answer's text its own.

#include <QTextDocument>
#include <QWidget>

class QLabel;

namespace velmoria {

namespace ui {
class IconButton;
}

class ChatBubble : public QWidget {
    Q_OBJECT

  public:
    enum class Kind { question, answer, system };
    static constexpr int maxWidth = 330;

    ChatBubble(Kind kind, const QString& text, QWidget* parent = nullptr);
    Kind kind() const { return bubbleKind; }
    QString text() const { return plainText; }
    // Shows another text in the same bubble (an edited answer, a new figure).
    void setText(const QString& text);
    // A line a reader speaks as a message each time it appears ("Entry saved").
    void setAnnounced(bool announced) { spoken = announced; }
    bool isAnnounced() const { return spoken; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int naturalWidth() const;
    void layOut(int textWidth) const;
    void setDocumentText();
    Kind bubbleKind;
    QString plainText;
    mutable QTextDocument document;
    mutable int natural = -1;  // naturalWidth(), laid out once
    bool spoken = false;
};

// One bubble in its row, on its side; an answer row may carry an edit button beside it.
class ChatBubbleRow : public QWidget {
    Q_OBJECT

  public:
    ChatBubbleRow(ChatBubble* bubble, ui::IconButton* edit = nullptr, QWidget* parent = nullptr);
    ChatBubble* bubble() const { return content; }

  private:
    ChatBubble* content;
};

// The small moon and "Complete in the evening." under the two daytime questions.
class EveningHint : public QWidget {
    Q_OBJECT

  public:
    explicit EveningHint(QWidget* parent = nullptr);
    static QString text();
};

// A small centred caption of the list ("Sleep diary for 05.03.2024", the introduction).
QLabel* chatCaption(const QString& text, bool italic, QWidget* parent = nullptr);

}  // namespace velmoria
