#include "core/localization/questions.h"

#include <array>
#include <string_view>

#include "core/localization/app_language.h"

namespace velmoria {

namespace {

struct Question {
    std::string_view ru;
    std::string_view en;
    std::string_view he;
};

constexpr std::array<Question, questionCount> questions = {{
    {"Во сколько вы накануне вечером легли в постель, чтобы заснуть?",
     "What time did you get into bed the previous evening to go to sleep?",
     "באיזו שעה נכנסת למיטה בערב שלפני כן כדי להירדם?"},
    {"Сколько минут вам понадобилось, чтобы заснуть?",
     "How many minutes did it take to fall asleep?", "כמה דקות לקח לך להירדם?"},
    {"Сколько раз вы просыпались ночью?", "How many times did you wake up during the night?",
     "כמה פעמים התעוררת במהלך הלילה?"},
    {"Во сколько вы окончательно проснулись утром?",
     "What time did you wake up for the final time in the morning?",
     "באיזו שעה התעוררת סופית בבוקר?"},
    {"Сколько минут (всего) вы бодрствовали после пробуждений посреди ночи?",
     "How many minutes in total were you awake after waking during the night?",
     "כמה דקות בסך הכול היית ער/ה לאחר התעוררויות באמצע הלילה?"},
    {"Через сколько минут после окончательного пробуждения вы встали с постели?",
     "How many minutes after your final awakening did you get out of bed?",
     "כמה דקות לאחר ההתעוררות הסופית קמת מהמיטה?"},
    {"Как вы оцениваете качество ночного сна?", "How would you rate your sleep quality?",
     "איך היית מדרג/ת את איכות השינה?"},
    {"Какие эмоции вы испытывали в течение дня?",
     "Which emotions did you experience during the day?", "אילו רגשות חווית במהלך היום?"},
    {"Насколько бодро вы чувствовали себя в течение следующего дня?",
     "How alert did you feel throughout the following day?",
     "עד כמה הרגשת ערני/ה במהלך היום שלאחר הלילה הזה?"},
    {"Хотите добавить замечания? (Можно пропустить)", "Any additional notes? (Optional)",
     "רוצה להוסיף הערות? (לא חובה)"},
}};

constexpr Question legacyRiseClock = {"Во сколько вы утром окончательно встали с постели?",
                                      "What time did you finally get out of bed in the morning?",
                                      "באיזו שעה קמת סופית מהמיטה בבוקר?"};

}  // namespace

std::string questionText(int number) {
    if (number < 0 || number >= questionCount) {
        throw ArgumentError("Invalid question number");
    }
    const Question& question = questions[static_cast<size_t>(number)];
    return t(question.ru, question.en, question.he);
}

std::string legacyRiseClockQuestion() {
    return t(legacyRiseClock.ru, legacyRiseClock.en, legacyRiseClock.he);
}

}  // namespace velmoria
