/*
 * Holds the interface texts in Russian, English and Hebrew and hands out the one for the current
 * language. The catalogue is a constant array; a hash index from key to entry is built from it on
 * the first lookup and reused afterwards. AppTexts::get finds the entry through that index, picks
 * a language and falls back to the key when there is no entry or no text. Placeholders such as %1
 * are returned as they stand, so filling them in is up to the caller. AppTexts::entries gives the
 * whole catalogue in its written order, without going through the index.
 */
#include "core/localization/app_texts.h"

#include <array>
#include <unordered_map>

namespace velmoria {

namespace {

// Russian, English, Hebrew. Paragraphs are separated by an empty line.
// A plain array: deducing a std::array of this many entries exceeds clang's template nesting limit.
constexpr AppText catalogue[] = {
    AppText{"APP_NAME", "Дневник сна", "Sleep Diary", "יומן שינה"},
    AppText{"PROFILE", "Профиль", "Profile", "פרופיל"},
    AppText{"PROFILE_LANGUAGE", "Язык приложения", "App language", "שפת האפליקציה"},
    // The appearance of the window, on the profile.
    AppText{"APPEARANCE", "Оформление", "Appearance", "מראה"},
    AppText{"APPEARANCE_SYSTEM", "Как в системе", "Like the system", "כמו במערכת"},
    AppText{"APPEARANCE_LIGHT", "Светлое", "Light", "בהיר"},
    AppText{"APPEARANCE_DARK", "Тёмное", "Dark", "כהה"},
    AppText{"APPEARANCE_CONTRAST", "Высокий контраст", "High contrast", "ניגודיות גבוהה"},
    AppText{"PROFILE_MATERIALS", "Материалы", "Materials", "חומרים"},
    AppText{"PROFILE_CONTACT", "Связаться с психотерапевтом", "Contact a psychotherapist",
            "יצירת קשר עם פסיכותרפיסט/ית"},
    AppText{"PROFILE_ANDROID_DOWNLOAD", "Скачать мобильное приложение в Google Play",
            "Download the mobile app on Google Play", "הורדת האפליקציה לנייד מ-Google Play"},
    AppText{"SYNC_TITLE", "Синхронизация с другим устройством", "Sync with another device",
            "סנכרון עם מכשיר אחר"},
    AppText{"SLEEP_BACKUP_TITLE", "Экспорт и импорт записей", "Export and import entries",
            "ייצוא וייבוא של רשומות"},
    AppText{"BACKUP_REPLACE_PARTS_TITLE", "Заменить остальные файлы копии?",
            "Replace the other files of the backup?", "להחליף את שאר קובצי הגיבוי?"},
    AppText{"BACKUP_REPLACE_PARTS", "Заменить", "Replace", "החלפה"},
    AppText{"MATERIALS_EMPTY", "Материалы появятся здесь позже.",
            "Materials will be available here later.", "החומרים יהיו זמינים כאן בהמשך."},
    AppText{"THERAPIST_DESCRIPTION", "Когнитивно-поведенческий психотерапевт в Израиле",
            "Cognitive behavioral psychotherapist in Israel",
            "פסיכותרפיסט/ית בגישה קוגניטיבית-התנהגותית בישראל"},
    AppText{"THERAPIST_TOVRE", "Михаль Авидар", "Michal Avidar", "מיכל אבידר"},
    AppText{"THERAPIST_ELSU", "Эйтан Левинсон", "Eitan Levinson", "איתן לוינסון"},
    AppText{"CONTACT_WHATSAPP", "Написать в WhatsApp", "Message on WhatsApp",
            "שליחת הודעה ב-WhatsApp"},
    AppText{"CONTACT_ERROR", "Не удалось открыть WhatsApp.", "Could not open WhatsApp.",
            "לא ניתן היה לפתוח את WhatsApp."},
    AppText{"INFO_TITLE", "Информация", "Information", "מידע"},
    AppText{"INFO_CBT_TITLE", "Что такое КПТ-И?", "What is CBT-I?", "מהו CBT-I?"},
    AppText{"INFO_CBT_BODY",
            "Когнитивно-поведенческая терапия инсомнии (КПТ-И) — научно обоснованный метод "
            "лечения хронической бессонницы: длительных трудностей с засыпанием, частых ночных "
            "пробуждений или слишком раннего подъёма.\n\n"
            "КПТ-И помогает изменить мысли, привычки и модели поведения, которые поддерживают "
            "проблемы со сном. Её цель — улучшить качество сна, поддержать естественную "
            "регуляцию сна и уменьшить тревогу, связанную с засыпанием и ночными пробуждениями.",
            "Cognitive behavioral therapy for insomnia (CBT-I) is an evidence-based treatment "
            "for chronic insomnia: long-lasting difficulty falling asleep, frequent waking at "
            "night or waking up too early.\n\n"
            "CBT-I helps change the thoughts, habits and behaviors that keep sleep difficulties "
            "going. It aims to improve sleep quality, support the body’s natural regulation of "
            "sleep and reduce anxiety about falling asleep and waking up at night.",
            "טיפול קוגניטיבי-התנהגותי לנדודי שינה (CBT-I) הוא טיפול מבוסס מחקר בנדודי שינה "
            "כרוניים: קושי מתמשך להירדם, התעוררויות תכופות בלילה או התעוררות מוקדמת מדי.\n\n"
            "הטיפול עוזר לשנות מחשבות, הרגלים ודפוסי התנהגות שמשמרים את קשיי השינה. מטרתו "
            "לשפר את איכות השינה, לתמוך בוויסות הטבעי של השינה ולהפחית את החרדה סביב "
            "ההירדמות וההתעוררויות בלילה."},
    AppText{"INFO_PURPOSE_TITLE", "Зачем вести дневник сна?", "Why keep a sleep diary?",
            "למה לנהל יומן שינה?"},
    AppText{"INFO_PURPOSE_BODY",
            "Этот дневник сна — цифровой инструмент, основанный на принципах "
            "когнитивно-поведенческой терапии инсомнии (КПТ-И).\n\n"
            "Он помогает отслеживать, сколько времени уходит на засыпание, как часто вы "
            "просыпаетесь ночью, сколько и насколько хорошо вы спите, а также ваше самочувствие "
            "и эмоции в течение дня.\n\n"
            "Регулярные записи помогают увидеть закономерности, которые трудно заметить изо дня "
            "в день: как ваш сон меняется со временем и что на него влияет.\n\n"
            "Дневником можно пользоваться самостоятельно, чтобы наблюдать за своим сном, или "
            "вместе с психотерапевтом либо другим специалистом, с которым вы работаете.",
            "This sleep diary is a digital tool based on the principles of cognitive behavioral "
            "therapy for insomnia (CBT-I).\n\n"
            "It helps you keep track of how long it takes you to fall asleep, how often you wake "
            "up at night, how long and how well you sleep, and how you feel and which emotions "
            "you experience during the day.\n\n"
            "Regular entries reveal patterns that are hard to notice from one day to the next: "
            "how your sleep changes over time and what affects it.\n\n"
            "You can use the diary on your own to follow your sleep, or together with a "
            "psychotherapist or another professional you work with.",
            "יומן השינה הזה הוא כלי דיגיטלי המבוסס על עקרונות הטיפול הקוגניטיבי-התנהגותי "
            "לנדודי שינה (CBT-I).\n\n"
            "הוא עוזר לעקוב אחר משך ההירדמות, מספר ההתעוררויות בלילה, משך השינה ואיכותה, וכן "
            "אחר ההרגשה הכללית והרגשות שלך במהלך היום.\n\n"
            "רישום קבוע חושף דפוסים שקשה להבחין בהם מיום ליום: איך השינה שלך משתנה לאורך זמן "
            "ומה משפיע עליה.\n\n"
            "אפשר להשתמש ביומן באופן עצמאי כדי לעקוב אחר השינה, או במסגרת עבודה עם "
            "פסיכותרפיסט/ית או גורם מקצועי אחר."},
    AppText{"INFO_HOW_TITLE", "Как заполнять дневник сна", "How to fill in the sleep diary",
            "איך למלא את יומן השינה"},
    AppText{"INFO_MORNING_TITLE", "Утро — сон прошлой ночи", "Morning — last night’s sleep",
            "בבוקר — השינה של הלילה שעבר"},
    AppText{"INFO_MORNING_BODY",
            "После пробуждения нажмите «+» и укажите, во сколько вы легли в постель, сколько "
            "примерно времени заняло засыпание, сколько раз вы просыпались ночью, во сколько "
            "окончательно проснулись, через сколько минут встали с постели и как оцениваете "
            "качество сна.\n\n"
            "Сохраните запись как черновик.",
            "After waking up, press “+” and enter when you went to bed, roughly how long it took "
            "you to fall asleep, how many times you woke up during the night, when you woke up "
            "for the final time, how many minutes later you got out of bed, and how you rate "
            "the quality of your sleep.\n\n"
            "Save the entry as a draft.",
            "אחרי ההתעוררות יש ללחוץ על “+” ולציין מתי נכנסת למיטה, כמה זמן בערך לקח לך "
            "להירדם, כמה פעמים התעוררת בלילה, מתי התעוררת סופית, כמה דקות אחר כך קמת מהמיטה "
            "ואיך את/ה מדרג/ת את איכות השינה.\n\n"
            "יש לשמור את הרשומה כטיוטה."},
    AppText{"INFO_EVENING_TITLE", "Вечер — как вы чувствовали себя днём",
            "Evening — how you felt during the day", "בערב — איך הרגשת במהלך היום"},
    AppText{"INFO_EVENING_BODY",
            "Откройте сохранённый черновик и добавьте, как вы себя чувствовали и какие эмоции "
            "испытывали в течение дня. Затем сохраните завершённую запись.",
            "Open your saved draft and add how you felt and which emotions you experienced "
            "during the day. Then save the completed entry.",
            "יש לפתוח את הטיוטה השמורה ולהוסיף איך הרגשת ואילו רגשות חווית במהלך היום. לאחר "
            "מכן יש לשמור את הרשומה המלאה."},
    AppText{"INFO_HOW_NOTE",
            "Не нужно помнить точное время, когда вы заснули или проснулись. Достаточно "
            "приблизительной оценки. Ночью не нужно смотреть на часы.",
            "You do not need to remember the exact time you fell asleep or woke up. Estimates "
            "are enough. There is no need to check the clock during the night.",
            "אין צורך לזכור את השעה המדויקת שבה נרדמת או התעוררת. הערכה משוערת מספיקה. אין "
            "צורך להסתכל בשעון במהלך הלילה."},
    AppText{"INFO_CHARTS_TITLE", "Графики и PDF-отчёты", "Charts and PDF reports",
            "גרפים ודוחות PDF"},
    AppText{"INFO_CHARTS_BODY",
            "Показатели сна, например общее время сна и эффективность сна, рассчитываются "
            "автоматически на основе ваших ответов.\n\n"
            "Графики показывают продолжительность, качество и эффективность сна, а также другие "
            "показатели за выбранный период.\n\n"
            "На графиках у каждой даты своё значение. Карточка над графиками сравнивает последние "
            "семь дней с семью днями до них, а PDF-отчёт начинается со сводки по каждой неделе.\n\n"
            "Вы можете создать PDF-отчёт за выбранный период, сохранить его или отправить "
            "специалисту, а также сохранить те же дни таблицей для электронных таблиц.",
            "Sleep measures such as total sleep time and sleep efficiency are calculated "
            "automatically from your answers.\n\n"
            "The charts show sleep duration, sleep quality, sleep efficiency and other measures "
            "over the period you select.\n\n"
            "On the charts each date has its own value. The card above the charts compares the "
            "last seven days with the seven before, and the PDF report begins with a summary of "
            "each week.\n\n"
            "You can create a PDF report for a date range of your choice, save it or share it "
            "with a professional, and save the same days as a table for a spreadsheet.",
            "מדדי השינה, כמו זמן השינה הכולל ויעילות השינה, מחושבים באופן אוטומטי מתוך "
            "התשובות שלך.\n\n"
            "הגרפים מציגים את משך השינה, איכות השינה, יעילות השינה ומדדים נוספים לאורך "
            "התקופה שנבחרה.\n\n"
            "בגרפים לכל תאריך יש ערך משלו. הכרטיס שמעל הגרפים משווה את שבעת הימים האחרונים "
            "לשבעת הימים שלפניהם, ודוח ה-PDF נפתח בסיכום של כל שבוע.\n\n"
            "אפשר ליצור דוח PDF לטווח תאריכים לבחירתך, לשמור אותו או לשתף אותו עם איש/אשת "
            "מקצוע, וגם לשמור את אותם ימים כטבלה לגיליון אלקטרוני."},
    AppText{"INFO_PRIVACY_TITLE", "Конфиденциальность и защита данных",
            "Privacy and data protection", "פרטיות והגנה על המידע"},
    AppText{"INFO_PRIVACY_BODY",
            "Ваши записи хранятся локально, на вашем устройстве.\n\n"
            "Регистрация и учётная запись не нужны.\n\n"
            "Вы сами решаете, что экспортировать в PDF и кому это передать. Синхронизация "
            "компьютера с мобильным приложением по QR-коду идёт через вашу локальную сеть Wi-Fi, "
            "без облака. Резервные копии в формате JSON не зашифрованы, поэтому храните их в "
            "надёжном месте.\n\n"
            "На телефоне можно включить проверку доступа, чтобы защитить приложение.",
            "Your entries are stored locally on your device.\n\n"
            "No registration or account is needed.\n\n"
            "You decide what to export as a PDF and with whom to share it. Synchronization "
            "between this computer and the phone app by QR code uses your local Wi-Fi network and "
            "does not go through the cloud. JSON backup files are not encrypted, so keep them in a "
            "safe "
            "place.\n\n"
            "On the phone, you can turn on access verification to protect the app.",
            "הרשומות שלך נשמרות באופן מקומי במכשיר שלך.\n\n"
            "אין צורך בהרשמה או בחשבון משתמש.\n\n"
            "את/ה מחליט/ה מה לייצא כ-PDF ועם מי לשתף אותו. הסנכרון בין המחשב לאפליקציה "
            "בטלפון באמצעות קוד QR עובר דרך רשת ה-Wi-Fi המקומית שלך, ללא ענן. קובצי גיבוי בפורמט "
            "JSON אינם "
            "מוצפנים, ולכן יש לשמור אותם במקום בטוח.\n\n"
            "בטלפון אפשר להפעיל אימות גישה כדי להגן על האפליקציה."},
    AppText{"INFO_RULES_TITLE", "Важная информация", "Important information", "מידע חשוב"},
    AppText{"INFO_RULES_BODY",
            "Дневник сна — инструмент для самонаблюдения.\n\n"
            "Он не ставит диагнозов, не назначает лечения и не заменяет врача или специалиста "
            "по КПТ-И.\n\n"
            "Показатели дневника сами по себе не являются медицинским диагнозом. Если вас "
            "беспокоит сон или здоровье, обратитесь к специалисту.",
            "The sleep diary is a tool for self-monitoring.\n\n"
            "It does not make diagnoses, prescribe treatment or replace a doctor or a CBT-I "
            "professional.\n\n"
            "The measures in the diary are not a medical diagnosis on their own. If you are "
            "worried about your sleep or your health, talk to a professional.",
            "יומן השינה הוא כלי למעקב עצמי.\n\n"
            "הוא אינו מאבחן, אינו קובע טיפול ואינו מחליף רופא/ה או איש/אשת מקצוע בתחום "
            "CBT-I.\n\n"
            "המדדים שביומן אינם מהווים כשלעצמם אבחנה רפואית. אם השינה או הבריאות שלך "
            "מדאיגות אותך, כדאי לפנות לאיש/אשת מקצוע."},
    AppText{"INFO_DEV_TITLE", "О разработчике", "About the developer", "על המפתח"},
    AppText{"INFO_DEV_BODY",
            "Разработчик: QUILORA.\n\n"
            "Мы создали этот дневник, чтобы следить за сном было просто, удобно и доступно "
            "каждому.\n\n"
            "Наша цель — помочь вам лучше понять особенности своего сна и шаг за шагом "
            "улучшить его.",
            "Developer: QUILORA.\n\n"
            "We created this diary to make sleep tracking simple, convenient and accessible to "
            "everyone.\n\n"
            "Our goal is to help you understand your sleep patterns and work toward better "
            "sleep.",
            "מפתח: QUILORA.\n\n"
            "יצרנו את היומן הזה כדי שמעקב אחר שינה יהיה פשוט, נוח ונגיש לכל אחד ואחת.\n\n"
            "המטרה שלנו היא לעזור לך להבין את דפוסי השינה שלך ולהתקדם צעד אחר צעד לשינה טובה "
            "יותר."},
    AppText{"PDF_REPORT", "PDF-отчёт", "PDF report", "דוח PDF"},
    AppText{"PDF_HINT", "Выберите даты для отчёта с дневниками сна и графиками.",
            "Choose dates for a report with sleep diaries and charts.",
            "בחרו תאריכים לדוח עם יומני שינה וגרפים."},
    AppText{"PDF_FROM", "Дата начала", "From date", "מתאריך"},
    AppText{"PDF_TO", "Дата окончания", "To date", "עד תאריך"},
    AppText{"PDF_COUNT", "Записей в отчёте", "Entries in report", "רשומות בדוח"},
    AppText{"PDF_EMPTY", "За этот период нет завершённых записей.",
            "There are no completed entries in this period.", "אין רשומות מלאות בתקופה הזו."},
    AppText{"PDF_CONTENT_HINT",
            "В PDF входят завершённые дневники и графики по дням. Черновики не включаются.",
            "The PDF includes completed diaries and daily charts. Drafts are excluded.",
            "קובץ ה-PDF כולל יומנים מלאים וגרפים יומיים. טיוטות אינן נכללות."},
    AppText{"PDF_CREATE_SHARE", "Создать PDF", "Create PDF", "יצירת PDF"},
    AppText{"PDF_SHARE_HINT",
            "После создания PDF-файла вы сможете выбрать, кому и через какое приложение его "
            "отправить.",
            "After creating the PDF file, you can choose whom to send it to and which app to "
            "use.",
            "אחרי יצירת קובץ ה-PDF אפשר לבחור למי לשלוח אותו ובאיזו אפליקציה."},
    AppText{"PDF_CREATING", "Создание PDF…", "Creating PDF…", "יוצרים PDF…"},
    AppText{"PDF_ERROR", "Не удалось создать или отправить PDF. Попробуйте ещё раз.",
            "Could not create or share the PDF. Please try again.",
            "לא ניתן היה ליצור או לשתף את ה-PDF. נסו שוב."},
    AppText{"PDF_LOAD_ERROR", "Не удалось загрузить записи.", "Could not load entries.",
            "לא ניתן היה לטעון את הרשומות."},
    AppText{"PDF_RETRY", "Повторить", "Retry", "ניסיון נוסף"},
    // Headings of the report's narrow summary columns: U+00AD marks where a long word may break.
    AppText{"SUMMARY_TITLE", "Недельная сводка", "Weekly summary", "סיכום שבועי"},
    AppText{"SUMMARY_WEEK", "Неделя", "Week", "שבוע"},
    AppText{"SUMMARY_WHOLE", "Весь период", "Whole period", "כל התקופה"},
    AppText{"SUMMARY_DIARIES", "Днев\u00ADники", "Diaries", "יומנים"},
    AppText{"SUMMARY_BEDTIME", "Отход ко сну", "Bedtime", "שכיבה"},
    AppText{"SUMMARY_RISE", "Подъём", "Out of bed", "קימה"},
    AppText{"SUMMARY_LATENCY", "Засы\u00ADпание, мин", "Falling asleep, min", "הירדמות, דק׳"},
    AppText{"SUMMARY_AWAKENINGS", "Пробуж\u00ADдения", "Wakings", "התעוררויות"},
    AppText{"SUMMARY_AWAKE", "Без сна ночью, мин", "Awake at night, min", "ערות בלילה, דק׳"},
    AppText{"SUMMARY_IN_BED", "В постели, мин", "In bed, min", "במיטה, דק׳"},
    AppText{"SUMMARY_SLEEP", "Сон, мин", "Sleep, min", "שינה, דק׳"},
    AppText{"SUMMARY_EFFICIENCY", "Эффектив\u00ADность", "Effi\u00ADciency", "יעילות"},
    AppText{"SUMMARY_QUALITY", "Каче\u00ADство", "Quality", "איכות"},
    AppText{"SUMMARY_ALERTNESS", "Бод\u00ADрость", "Alert\u00ADness", "ערנות"},
    // The note under the weekly summary: how the rows are counted (SUMMARY_NOTE_WEEKS or a plural
    // entry), then what the figures are.
    AppText{"SUMMARY_NOTE_WEEKS",
            "Каждая строка — семь дней, считая назад от последнего дня отчёта.",
            "Each row covers seven days, counted back from the last day of the report.",
            "כל שורה מכסה שבעה ימים, בספירה לאחור מהיום האחרון של הדוח."},
    AppText{"SUMMARY_NOTE",
            "Время отхода ко сну и подъёма — среднее, под ним разброс (стандартное отклонение, "
            "в минутах). Эффективность — общее время сна за неделю, делённое на время в постели "
            "за неделю. Остальные значения — средние по дням, в которых они есть.",
            "Bedtime and out-of-bed time are averages, with their spread (standard deviation, in "
            "minutes) below. Efficiency is the week’s total sleep divided by its time in bed. The "
            "other values are averages over the days that have them.",
            "שעות השכיבה והקימה הן ממוצעים, ומתחתיהן הפיזור (סטיית תקן, בדקות). היעילות היא סך "
            "השינה בשבוע חלקי הזמן במיטה באותו שבוע. שאר הערכים הם ממוצעים של הימים שבהם הם "
            "קיימים."},
    AppText{"SUMMARY_CARD_TITLE", "Эта неделя и прошлая", "This week and last week",
            "השבוע לעומת השבוע הקודם"},
    AppText{"SUMMARY_CARD_HINT", "Последние 7 дней в сравнении с 7 днями до них",
            "The last 7 days compared with the 7 days before",
            "7 הימים האחרונים לעומת 7 הימים שלפניהם"},
    AppText{"SUMMARY_CARD_FEW",
            "Для сравнения нужно хотя бы по два завершённых дневника в каждой из двух недель.",
            "To compare, each of the two weeks needs at least two completed diaries.",
            "כדי להשוות, בכל אחד משני השבועות צריכים להיות לפחות שני יומנים שהושלמו."},
    AppText{"SUMMARY_CARD_BEFORE", "Неделя до", "Week before", "שבוע קודם"},
    AppText{"SUMMARY_CARD_LAST", "Эти 7 дней", "Last 7 days", "7 ימים אחרונים"},
    AppText{"SUMMARY_CARD_CHANGE", "Изменение", "Change", "שינוי"},
    AppText{"SUMMARY_CARD_EFFICIENCY_NOTE",
            "Эффективность здесь — весь сон недели, делённый на всё время в постели. График "
            "эффективности ниже показывает среднее по ночам.",
            "Efficiency here is the week's total sleep divided by its time in bed. The efficiency "
            "chart below averages the nights.",
            "היעילות כאן היא סך השינה בשבוע חלקי סך הזמן במיטה. גרף היעילות שלמטה מציג ממוצע של "
            "הלילות."},
    AppText{"PERCENTAGE_POINTS", "%1 п. п.", "%1 pp", "%1 נק׳ אחוז"},
    AppText{"SUMMARY_TOTAL_SLEEP", "Сон", "Total sleep", "סך השינה"},
    AppText{"SUMMARY_TIME_IN_BED", "В постели", "Time in bed", "זמן במיטה"},
    AppText{"SUMMARY_FALL_ASLEEP", "Засыпание", "Falling asleep", "הירדמות"},
    AppText{"SUMMARY_AWAKE_NIGHT", "Без сна ночью", "Awake at night", "ערות בלילה"},
    AppText{"CSV_EXPORT", "Экспорт таблицы (CSV)", "Export table (CSV)", "ייצוא טבלה (CSV)"},
    AppText{"XLSX_EXPORT", "Экспорт таблицы (XLSX)", "Export table (XLSX)", "ייצוא טבלה (XLSX)"},
    // Headings of the workbook's weekly summary beside those of the report's table.
    AppText{"TABLE_BEDTIME_SPREAD", "Разброс отхода ко сну, мин", "Bedtime spread, min",
            "פיזור שעת השכיבה, דק׳"},
    AppText{"TABLE_RISE_SPREAD", "Разброс подъёма, мин", "Out-of-bed spread, min",
            "פיזור שעת הקימה, דק׳"},
    AppText{"TABLE_WINDOW", "Окно сна", "Sleep window", "חלון שינה"},
    AppText{"TABLE_NIGHTS_JUDGED", "Ночей с окном", "Nights with a window", "לילות עם חלון"},
    AppText{"TABLE_NIGHTS_WITHIN", "Ночей в пределах окна", "Nights within the window",
            "לילות בתוך החלון"},
    AppText{"TABLE_ADVICE", "Совет по окну", "Window advice", "עצה לחלון"},
    AppText{"TABLE_RULE", "Правило титрации", "Titration rule", "כלל הטיטרציה"},
    AppText{"CSV_TITLE", "Таблица дневника", "Diary table", "טבלת היומן"},
    AppText{"CSV_SAVED", "Таблица сохранена.", "Table saved.", "הטבלה נשמרה."},
    AppText{"CSV_ERROR", "Не удалось сохранить таблицу. Попробуйте ещё раз.",
            "Could not save the table. Please try again.", "לא ניתן היה לשמור את הטבלה. נסו שוב."},
    AppText{"CSV_DATE", "Дата", "Date", "תאריך"},
    AppText{"CSV_TIME_IN_BED", "Время в постели (мин)", "Time in bed (min)", "זמן במיטה (דקות)"},
    AppText{"CSV_TOTAL_SLEEP", "Общее время сна (мин)", "Total sleep (min)", "סך השינה (דקות)"},
    AppText{"SAVE", "Сохранить", "Save", "שמירה"},
    AppText{"CANCEL", "Отмена", "Cancel", "ביטול"},
    AppText{"CONTINUE", "Продолжить", "Continue", "המשך"},
    AppText{"SAVE_ERROR", "Не удалось сохранить. Попробуйте ещё раз.",
            "Could not save. Please try again.", "לא ניתן היה לשמור. נסו שוב."},
    AppText{"EMOTION_SELECT", "Выберите эмоции", "Select emotions", "בחירת רגשות"},

    // The sleep window, its reminders and how the nights keep to it.
    AppText{"WINDOW_TITLE", "Окно сна", "Sleep window", "חלון שינה"},
    AppText{"WINDOW_INTRO",
            "Введите окно сна, которое назначил психотерапевт. Каждая ночь сравнивается с "
            "окном, действовавшим в ту ночь; сам дневник не меняется.",
            "Enter the sleep window your therapist prescribed. Each night is compared with the "
            "window that applied to it; the diary itself does not change.",
            "הזינו את חלון השינה שקבע המטפל. כל לילה מושווה לחלון שחל עליו; היומן עצמו אינו "
            "משתנה."},
    AppText{"WINDOW_CURRENT", "Текущее окно", "Current window", "החלון הנוכחי"},
    AppText{"WINDOW_NONE", "Окно сна ещё не задано.", "No sleep window set yet.",
            "עדיין לא הוגדר חלון שינה."},
    AppText{"WINDOW_RANGE", "Ложиться не раньше %1, вставать в %2", "Bed not before %1, up at %2",
            "לא לשכב לפני %1, לקום בשעה %2"},
    AppText{"WINDOW_SINCE", "С %1 · %2 в постели", "From %1 · %2 in bed", "מתאריך %1 · %2 במיטה"},
    AppText{"WINDOW_NEW", "Новое окно", "New window", "חלון חדש"},
    AppText{"WINDOW_BEDTIME", "Ложиться не раньше", "Bedtime not before", "לא לשכב לפני"},
    AppText{"WINDOW_RISE", "Вставать в", "Get up at", "לקום בשעה"},
    AppText{"WINDOW_START", "Начиная с", "Starting on", "החל מתאריך"},
    AppText{"WINDOW_SAVE", "Начать это окно", "Start this window", "להתחיל את החלון"},
    AppText{"WINDOW_SAVED", "Окно сна сохранено", "Sleep window saved", "חלון השינה נשמר"},
    AppText{"WINDOW_HISTORY", "Прежние окна", "Earlier windows", "חלונות קודמים"},
    AppText{"WINDOW_REMINDERS", "Напоминания", "Reminders", "תזכורות"},
    AppText{"WINDOW_EVENING", "Вечером: пора готовиться ко сну", "Evening: time to wind down",
            "בערב: הגיע הזמן להירגע"},
    AppText{"WINDOW_MORNING", "Утром: заполнить дневник", "Morning: fill in your diary",
            "בבוקר: למלא את היומן"},
    AppText{"WINDOW_LEAD", "за %1 до отбоя", "%1 before bedtime", "%1 לפני השינה"},
    AppText{"WINDOW_DELAY", "через %1 после подъёма", "%1 after getting up", "%1 אחרי הקימה"},
    AppText{"WINDOW_TRAY", "Оставаться в трее после закрытия окна",
            "Keep running in the tray when the window is closed",
            "להמשיך לפעול במגש המערכת כשהחלון נסגר"},
    AppText{"WINDOW_LOGIN", "Запускать при входе в систему", "Start at login",
            "להפעיל עם הכניסה למערכת"},
    AppText{"WINDOW_REMINDER_NOTE", "Напоминания приходят, пока программа запущена.",
            "Reminders come while the program is running.", "התזכורות מגיעות כל עוד התוכנה פועלת."},
    AppText{"REMINDER_EVENING", "Пора готовиться ко сну", "Time to wind down",
            "הגיע הזמן להירגע לקראת השינה"},
    AppText{"REMINDER_EVENING_TEXT", "Ваше окно сна начинается в %1.",
            "Your sleep window starts at %1.", "חלון השינה שלך מתחיל בשעה %1."},
    AppText{"REMINDER_MORNING", "Заполните дневник", "Fill in your diary", "מלאו את היומן"},
    AppText{"REMINDER_MORNING_TEXT", "Как прошла ночь? Ответы займут пару минут.",
            "How was the night? The answers take a couple of minutes.",
            "איך עבר הלילה? התשובות לוקחות כמה דקות."},
    AppText{"TRAY_QUIT", "Выйти", "Quit", "יציאה"},
    AppText{"DURATION_MINUTES", "%1 мин", "%1 min", "%1 דק׳"},
    AppText{"DURATION_HOURS", "%1 ч %2 мин", "%1 h %2 min", "%1 שע׳ %2 דק׳"},
    // A measure or a count after its label: "Sleep: 7 h 30 min", "Entries: 5".
    AppText{"LABELED_VALUE", "%1: %2", "%1: %2", "%1: %2"},
    // Russian writes a space before the sign and a decimal comma: "62,8 %".
    AppText{"PERCENT_VALUE", "%1\u00A0%", "%1%", "%1%"},
    AppText{"DECIMAL_SEPARATOR", ",", ".", "."},
    AppText{"DATE_MONTH_YEAR", "%1 %2", "%1 %2", "%1 %2"},
    AppText{"DATE_DAY_MONTH", "%1 %2", "%1 %2", "%1 %2"},
    AppText{"DATE_DAY_MONTH_YEAR", "%1 %2 %3", "%1 %2 %3", "%1 %2 %3"},
    // An emotion and its intensity on its chip: "Joy  40%".
    AppText{"EMOTION_CHIP_INTENSITY", "%1  %2", "%1  %2", "%1  %2"},
    // A card's name for a screen reader: "05.03.2024, Sleep diary".
    AppText{"CARD_SPOKEN_NAME", "%1, %2", "%1, %2", "%1, %2"},
    // What a field sets, then its value, for a screen reader: "Start 05.03.2024".
    AppText{"FIELD_SPOKEN_VALUE", "%1 %2", "%1 %2", "%1 %2"},
    // A column of a time wheel among two on a screen: "Bedtime, Hours".
    AppText{"WHEEL_COLUMN_NAME", "%1, %2", "%1, %2", "%1, %2"},
    // One row of the week comparison for a screen reader: "Sleep: Before 7 h, Last 7 h 30 min,
    // Change ↑ 30 min".
    AppText{"WEEK_COMPARE_SPOKEN_ROW", "%1: %2 %3, %4 %5, %6 %7", "%1: %2 %3, %4 %5, %6 %7",
            "%1: %2 %3, %4 %5, %6 %7"},
    // What an import added and where it kept both versions: "Added: 3. Conflicts: 1.".
    AppText{"BACKUP_IMPORT_RESULT", "%1. %2.", "%1. %2.", "%1. %2."},
    // A sleep window and the nights judged against it: "23:30–06:00, 3 nights".
    AppText{"WINDOW_WITH_NIGHTS", "%1, %2", "%1, %2", "%1, %2"},
    AppText{"ADHERENCE_BED_EARLY", "в постель на %1 раньше", "bed %1 early", "למיטה %1 מוקדם יותר"},
    AppText{"ADHERENCE_BED_LATE", "в постель на %1 позже", "bed %1 late", "למיטה %1 מאוחר יותר"},
    AppText{"ADHERENCE_BED_ON_TIME", "в постель вовремя", "bed on time", "למיטה בזמן"},
    AppText{"ADHERENCE_UP_EARLY", "подъём на %1 раньше", "up %1 early", "קימה %1 מוקדם יותר"},
    AppText{"ADHERENCE_UP_LATE", "подъём на %1 позже", "up %1 late", "קימה %1 מאוחר יותר"},
    AppText{"ADHERENCE_UP_ON_TIME", "подъём вовремя", "up on time", "קימה בזמן"},
    AppText{"ADHERENCE_WINDOW", "Окно сна %1–%2", "Sleep window %1–%2",
            "חלון שינה \u2066%1–%2\u2069"},
    AppText{"WEEK_TITRATION", "Эффективность %1: %2", "Efficiency %1: %2", "יעילות %1: %2"},
    AppText{"WEEK_WINDOWS", "Окна сна: %1", "Sleep windows: %1", "חלונות שינה: %1"},
    AppText{"TITRATION_WIDEN", "окно можно было бы расширить на %1", "window could widen by %1",
            "אפשר להרחיב את החלון ב־%1"},
    AppText{"TITRATION_KEEP", "окно можно оставить", "keep the window", "אפשר להשאיר את החלון"},
    AppText{"TITRATION_NARROW", "окно можно было бы сузить на %1", "window could narrow by %1",
            "אפשר לצמצם את החלון ב־%1"},
    AppText{"TITRATION_MINIMUM", "окно оставить: оно уже на минимуме в %1",
            "keep the window: it is at its minimum of %1",
            "להשאיר את החלון: הוא כבר במינימום של %1"},
    AppText{"TITRATION_AT_SLEEP", "окно оставить: оно уже не больше среднего сна недели",
            "keep the window: it is down to the week’s mean sleep",
            "להשאיר את החלון: הוא כבר צומצם עד ממוצע השינה של השבוע"},
    AppText{"WEEK_TOO_FEW", "%1 из %2 ночей: слишком мало для совета",
            "%1 of %2 nights: too few for advice", "%1 מתוך %2 לילות: מעט מדי לעצה"},
    AppText{"TITRATION_NOTE", "Это сведения для разговора с психотерапевтом, а не указание.",
            "Information for the talk with your therapist, not an instruction.",
            "מידע לשיחה עם המטפל, לא הוראה."},
    AppText{"EMOTION_INTENSITY", "Интенсивность", "Intensity", "עוצמה"},
    AppText{"EMOTION_CUSTOM", "Своя эмоция", "Custom emotion", "רגש משלך"},
    AppText{"EMOTION_NAME", "Название эмоции", "Emotion name", "שם הרגש"},
    AppText{"REMOVE_EMOTION", "Удалить эмоцию", "Remove emotion", "הסרת הרגש"},

    AppText{"EMOTION_JOY", "Радость", "Joy", "שמחה"},
    AppText{"EMOTION_DELIGHT", "Восторг", "Delight", "עונג"},
    AppText{"EMOTION_SERENITY", "Безмятежность", "Serenity", "שלווה"},
    AppText{"EMOTION_LOVE", "Любовь", "Love", "אהבה"},
    AppText{"EMOTION_HOPE", "Надежда", "Hope", "תקווה"},
    AppText{"EMOTION_OPTIMISM", "Оптимизм", "Optimism", "אופטימיות"},
    AppText{"EMOTION_TRUST", "Доверие", "Trust", "אמון"},
    AppText{"EMOTION_ADMIRATION", "Восхищение", "Admiration", "הערצה"},
    AppText{"EMOTION_INTEREST", "Интерес", "Interest", "עניין"},
    AppText{"EMOTION_SURPRISE", "Удивление", "Surprise", "הפתעה"},
    AppText{"EMOTION_AMAZEMENT", "Изумление", "Amazement", "תדהמה"},
    AppText{"EMOTION_EXCITEMENT", "Воодушевление", "Excitement", "התרגשות"},
    AppText{"EMOTION_DISAPPOINTMENT", "Разочарование", "Disappointment", "אכזבה"},
    AppText{"EMOTION_PRIDE", "Гордость", "Pride", "גאווה"},
    AppText{"EMOTION_ANTICIPATION", "Предвкушение", "Anticipation", "ציפייה"},
    AppText{"EMOTION_CAUTION", "Настороженность", "Caution", "זהירות"},
    AppText{"EMOTION_PANIC", "Паника", "Panic", "בהלה"},
    AppText{"EMOTION_CONFUSION", "Недоумение", "Puzzlement", "תמיהה"},
    AppText{"EMOTION_FEAR", "Страх", "Fear", "פחד"},
    AppText{"EMOTION_HORROR", "Ужас", "Horror", "אימה"},
    AppText{"EMOTION_ANXIETY", "Тревога", "Anxiety", "חרדה"},
    AppText{"EMOTION_ANGER", "Гнев", "Anger", "כעס"},
    AppText{"EMOTION_RAGE", "Ярость", "Rage", "זעם"},
    AppText{"EMOTION_ANNOYANCE", "Досада", "Annoyance", "מורת רוח"},
    AppText{"EMOTION_IRRITATION", "Раздражение", "Irritation", "רוגז"},
    AppText{"EMOTION_WRATH", "Злость", "Wrath", "חרון"},
    AppText{"EMOTION_CONTEMPT", "Презрение", "Contempt", "בוז"},
    AppText{"EMOTION_BOREDOM", "Скука", "Boredom", "שעמום"},
    AppText{"EMOTION_GRIEF", "Горе", "Grief", "אבל"},
    AppText{"EMOTION_DISGUST", "Отвращение", "Disgust", "גועל"},
    AppText{"EMOTION_MELANCHOLY", "Меланхолия", "Melancholy", "מלנכוליה"},
    AppText{"EMOTION_SADNESS", "Грусть", "Sadness", "עצב"},
    AppText{"EMOTION_SORROW", "Печаль", "Sorrow", "צער"},
    AppText{"EMOTION_SHAME", "Стыд", "Shame", "בושה"},
    AppText{"EMOTION_REMORSE", "Раскаяние", "Remorse", "חרטה"},
    AppText{"EMOTION_RESENTMENT", "Обида", "Resentment", "טינה"},
    AppText{"EMOTION_ENVY", "Зависть", "Envy", "צרות עין"},
    AppText{"EMOTION_GUILT", "Вина", "Guilt", "אשמה"},
    AppText{"EMOTION_JEALOUSY", "Ревность", "Jealousy", "קנאה"},
    AppText{"EMOTION_OTHER", "Другое…", "Other…", "אחר…"},
    AppText{"CHOOSE", "Выбрать", "OK", "אישור"},
    AppText{"BACK", "Назад", "Back", "חזרה"},
    AppText{"REPORT_CHART_DURATION", "Длительность сна (ч)", "Sleep duration (h)",
            "משך השינה (שעות)"},
    AppText{"REPORT_CHART_EFFICIENCY", "Эффективность сна (%)", "Sleep efficiency (%)",
            "יעילות השינה (%)"},
    AppText{"REPORT_QUALITY", "Качество сна (1–5)", "Sleep quality (1–5)",
            "איכות השינה (\u20661–5\u2069)"},
    AppText{"REPORT_CHART_LATENCY", "Время засыпания (мин)", "Time to fall asleep (min)",
            "זמן ההירדמות (דקות)"},
    AppText{"NIGHT_AWAKENINGS", "Ночные пробуждения", "Night awakenings", "התעוררויות בלילה"},
    AppText{"REPORT_CHART_WAKEFULNESS", "Бодрствование ночью (мин)", "Night-time wakefulness (min)",
            "ערות בלילה (דקות)"},
    AppText{"REPORT_ALERTNESS", "Бодрость днём (1–5)", "Daytime alertness (1–5)",
            "ערנות במהלך היום (\u20661–5\u2069)"},
    AppText{"REPORT_BEDTIME", "Время отхода ко сну", "Time into bed", "שעת השכיבה במיטה"},
    AppText{"REPORT_LATENCY", "Время засыпания (минуты)", "Time to fall asleep (minutes)",
            "זמן ההירדמות (דקות)"},
    AppText{"REPORT_FINAL_AWAKENING", "Окончательное утреннее пробуждение",
            "Final morning awakening", "ההתעוררות הסופית בבוקר"},
    AppText{"REPORT_AWAKE_MINUTES", "Бодрствование после ночных пробуждений (всего минут)",
            "Time awake after nighttime awakenings (total minutes)",
            "זמן ער לאחר התעוררויות בלילה (סך הכול דקות)"},
    AppText{"REPORT_RISE_DELAY", "Минуты от окончательного пробуждения до подъёма с постели",
            "Minutes from final awakening to getting out of bed",
            "דקות מההתעוררות הסופית ועד היציאה מהמיטה"},
    AppText{"REPORT_EMOTIONS", "Эмоции в течение дня", "Emotions during the day",
            "רגשות במהלך היום"},
    AppText{"REPORT_NOTES", "Заметки", "Notes", "הערות"},
    AppText{"REPORT_RISE_CLOCK", "Подъём с постели (время)", "Out of bed (clock time)",
            "יציאה מהמיטה (שעה)"},
    AppText{"REPORT_TOTAL_SLEEP", "Общее время сна", "Total sleep", "סך השינה"},
    AppText{"REPORT_TIME_IN_BED", "Время в постели", "Time in bed", "זמן במיטה"},
    AppText{"SLEEP_EFFICIENCY", "Эффективность сна", "Sleep efficiency", "יעילות השינה"},
    AppText{"REPORT_OUT_OF_BED", "Подъём с постели", "Out of bed", "יציאה מהמיטה"},
    AppText{"SLEEP_CHARTS", "Графики сна", "Sleep charts", "גרפי שינה"},
    AppText{"REPORT_COMPLETED_DIARIES", "Завершённые дневники", "Completed diaries",
            "יומנים שהושלמו"},
    AppText{
        "REPORT_CHARTS_NOTE",
        "Точки и столбцы соответствуют датам дневника: по одному значению на день. Средние по "
        "неделям — в недельной сводке в начале отчёта.",
        "Points and bars represent diary dates, one value for each day. The averages of each week "
        "are in the weekly summary at the start of the report.",
        "הנקודות והעמודות מייצגות את תאריכי היומן, ערך אחד לכל יום. הממוצעים של כל שבוע מופיעים "
        "בסיכום השבועי שבתחילת הדוח."},
    AppText{"REPORT_NO_DATA", "Нет данных за эти даты", "No data for these dates",
            "אין נתונים לתאריכים אלה"},
    AppText{"AVERAGE", "Среднее", "Average", "ממוצע"},
    AppText{"NO_AVERAGE", "Нет среднего", "No average", "אין ממוצע"},
    AppText{"ENTRIES", "Записей", "Entries", "רשומות"},
    AppText{"SLEEP_DIARY", "Дневник сна", "Sleep diary", "יומן שינה"},
    // The heading of a diary page in the report: "Sleep diary 3 / 12".
    AppText{"REPORT_DIARY_NUMBER", "Дневник сна %1", "Sleep diary %1", "יומן שינה %1"},
    AppText{"REPORT_FILE_NAME", "Дневник_сна", "Sleep_Diary", "יומן_שינה"},
    AppText{"FEED_EMPTY_HINT",
            "Чтобы создать первую запись в дневнике сна, нажмите зелёную кнопку «+» внизу.",
            "To create your first sleep diary entry, tap the green “+” button below.",
            "כדי ליצור את הרשומה הראשונה ביומן השינה, הקישו על הכפתור הירוק ״+״ למטה."},
    AppText{"SLEEP_DIARY_DRAFT", "Черновик дневника сна", "Sleep diary draft", "טיוטת יומן שינה"},
    AppText{"SLEEP", "Сон", "Sleep", "שינה"},
    AppText{"IN_BED", "В постели", "In bed", "במיטה"},
    AppText{"EFFICIENCY", "Эффективность", "Efficiency", "יעילות"},
    AppText{"QUALITY", "Качество", "Quality", "איכות"},
    AppText{"EDIT", "Изменить", "Edit", "עריכה"},
    AppText{"SHARE", "Поделиться", "Share", "שיתוף"},
    AppText{"DELETE", "Удалить", "Delete", "מחיקה"},
    AppText{"PREVIOUS_MONTH", "Предыдущий месяц", "Previous month", "החודש הקודם"},
    AppText{"NEXT_MONTH", "Следующий месяц", "Next month", "החודש הבא"},
    AppText{"CALENDAR_EMPTY_HINT", "Нажмите зелёную кнопку «+» внизу.",
            "Tap the green “+” button below.", "הקישו על הכפתור הירוק ״+״ למטה."},
    AppText{"DELETE_ENTRY_QUESTION", "Удалить запись?", "Delete entry?", "למחוק את הרשומה?"},
    AppText{"CLOSE", "Закрыть", "Close", "סגירה"},
    AppText{"FEED", "Лента", "Feed", "פיד"},
    AppText{"CALENDAR", "Календарь", "Calendar", "לוח שנה"},
    AppText{"DIARY", "Дневник", "Diary", "יומן"},
    AppText{"CHARTS", "Графики", "Charts", "גרפים"},
    AppText{"EDIT_ENTRY", "Изменить запись", "Edit entry", "עריכת רשומה"},
    AppText{"ADD_ENTRY", "Добавить запись", "Add entry", "הוספת רשומה"},
    AppText{"TIME_FORMAT_HINT", "Используйте ЧЧ:ММ, например 23:30", "Use HH:MM, e.g. 23:30",
            "השתמשו בתבנית HH:MM, למשל 23:30"},
    AppText{"VALUE_INVALID", "Введите корректное значение", "Enter a valid value",
            "הזינו ערך תקין"},
    AppText{"APPLY", "Применить", "Apply", "החלה"},
    AppText{"RATING_PROMPT", "Оцените от 1 до 5", "Rate from 1 to 5", "דרגו מ-1 עד 5"},
    AppText{"RATING_1", "Очень плохо", "Very poor", "גרוע מאוד"},
    AppText{"RATING_2", "Плохо", "Poor", "גרוע"},
    AppText{"RATING_3", "Средне", "Fair", "בינוני"},
    AppText{"RATING_4", "Хорошо", "Good", "טוב"},
    AppText{"RATING_5", "Очень хорошо", "Very good", "טוב מאוד"},
    AppText{"RATING_NONE", "Выберите лицо", "Choose a face", "בחרו פרצוף"},
    AppText{"NUMBER_INVALID", "Введите неотрицательное число", "Enter a nonnegative number",
            "הזינו מספר אי-שלילי"},
    AppText{"SAVE_CHANGES_ERROR", "Не удалось сохранить изменения. Попробуйте ещё раз.",
            "Could not save changes. Please try again.", "לא ניתן היה לשמור את השינויים. נסו שוב."},
    AppText{"DRAFT_DIALOG_TITLE", "Незавершённый дневник", "Unfinished diary", "יומן שלא הושלם"},
    AppText{"DRAFT_DIALOG_TEXT", "Что сделать с черновиком?",
            "What would you like to do with the draft?", "מה לעשות עם הטיוטה?"},
    AppText{"DELETE_DRAFT", "Удалить черновик", "Delete draft", "מחיקת הטיוטה"},
    AppText{"SAVE_DRAFT", "Сохранить черновик", "Save draft", "שמירת הטיוטה"},
    AppText{"SAVE_CHANGES_QUESTION", "Сохранить изменения?", "Save changes?", "לשמור את השינויים?"},
    AppText{"KEEP_EDITING", "Продолжить правку", "Keep editing", "המשך עריכה"},
    AppText{"DISCARD_CHANGES", "Не сохранять", "Discard changes", "ביטול השינויים"},
    AppText{"NEW_ENTRY", "Новая запись", "New entry", "רשומה חדשה"},
    AppText{"EDIT_PREVIOUS_ANSWER", "Изменить предыдущий ответ", "Edit previous answer",
            "עריכת התשובה הקודמת"},
    AppText{"CHAT_DAY_CAPTION", "Дневник сна за %1", "Sleep diary for %1", "יומן שינה עבור %1"},
    AppText{"CHAT_INTRO", "Ответьте на вопросы о прошедшей ночи.",
            "Answer the questions about the previous night.", "ענו על השאלות על הלילה הקודם."},
    AppText{"ENTRY_SAVED", "Запись сохранена", "Entry saved", "הרשומה נשמרה"},
    AppText{"DONE", "Готово", "Done", "סיום"},
    AppText{"YOUR_ANSWER", "Ваш ответ", "Your answer", "התשובה שלך"},
    AppText{"SUBMIT_ANSWER", "Отправить ответ", "Submit answer", "שליחת התשובה"},
    AppText{"ENTER_A_NUMBER", "Введите число", "Enter a number", "הזינו מספר"},
    AppText{"NOTES_PLACEHOLDER", "Напишите здесь...", "Write here...", "כתבו כאן..."},
    AppText{"HOURS", "Часы", "Hours", "שעות"},
    AppText{"MINUTES", "Минуты", "Minutes", "דקות"},
    AppText{"EMOTIONS_HINT", "Выберите эмоции и оцените каждую от 0 до 100%.",
            "Select emotions and rate each from 0 to 100%.",
            "בחרו רגשות ודרגו כל אחד מ-0 עד 100%."},
    AppText{"EVENING_HINT", "Заполните вечером.", "Complete in the evening.", "יש למלא בערב."},
    AppText{"SYNC_WITH_PHONE", "Синхронизация с телефоном", "Sync with phone", "סנכרון עם הטלפון"},
    AppText{
        "SYNC_SAME_NETWORK",
        "Подключите телефон и компьютер к одной сети Wi-Fi. Для передачи дневника не используются "
        "ни облако, ни интернет.",
        "Connect phone and computer to the same Wi-Fi network. No cloud or internet is used for "
        "diary transfer.",
        "חברו את הטלפון ואת המחשב לאותה רשת Wi-Fi. להעברת היומן לא נעשה שימוש בענן או באינטרנט."},
    AppText{"SYNC_SCAN_HINT", "На телефоне откройте Профиль → Синхронизация и отсканируйте QR-код.",
            "On the phone open Profile → Synchronization and scan the QR code.",
            "בטלפון פתחו את פרופיל ← סנכרון וסרקו את קוד ה-QR."},
    AppText{
        "SYNC_KEEP_OPEN",
        "Не закрывайте это окно. Если брандмауэр Windows запросит разрешение, разрешите доступ в "
        "частных сетях.",
        "Keep this window open. If Windows Firewall asks, allow access on private networks.",
        "השאירו את החלון הזה פתוח. אם חומת האש של Windows מבקשת אישור, אפשרו גישה ברשתות פרטיות."},
    AppText{"SYNC_DONE", "Синхронизация завершена", "Synchronization completed", "הסנכרון הושלם"},
    AppText{"SYNC_START_ERROR", "Не удалось запустить синхронизацию",
            "Cannot start synchronization", "לא ניתן להפעיל את הסנכרון"},
    AppText{"SYNC_ADDED_COMPUTER", "Добавлено на компьютер", "Added to computer", "נוספו למחשב"},
    AppText{"SYNC_ADDED_PHONE", "Добавлено на телефон", "Added to phone", "נוספו לטלפון"},
    AppText{"SYNC_CONFLICTS", "Конфликты (разные записи за одну дату)",
            "Conflicts (different entries for the same date)",
            "התנגשויות (רשומות שונות לאותו תאריך)"},
    AppText{"SYNC_CONFLICTS_NOTE",
            "Существующие записи не были перезаписаны. При необходимости сравните их вручную.",
            "Existing entries were not overwritten. Compare them manually if needed.",
            "רשומות קיימות לא נדרסו. אם צריך, השוו ביניהן ידנית."},
    AppText{"BACKUP_EXPORT", "Экспортировать все записи", "Export all entries", "ייצוא כל הרשומות"},
    AppText{"BACKUP_IMPORT", "Импортировать записи", "Import entries", "ייבוא רשומות"},
    AppText{"BACKUP_EXPORT_ERROR", "Ошибка экспорта", "Export error", "שגיאת ייצוא"},
    AppText{"BACKUP_NOTHING_TO_EXPORT", "Нет записей для экспорта", "No records to export",
            "אין רשומות לייצוא"},
    AppText{"BACKUP_SAVED", "Резервная копия сохранена", "Backup saved", "הגיבוי נשמר"},
    AppText{"BACKUP_FILE_EMPTY", "В файле нет записей", "The file contains no records",
            "הקובץ אינו מכיל רשומות"},
    AppText{"BACKUP_IMPORT_QUESTION", "Импортировать эти записи?", "Import these entries?",
            "לייבא את הרשומות האלה?"},
    AppText{"BACKUP_ENTRIES_IN_FILE", "Записей в файле", "Entries in file", "רשומות בקובץ"},
    AppText{"BACKUP_NEW_DATES", "Новых дат", "New dates", "תאריכים חדשים"},
    AppText{"BACKUP_EXISTING_DATES", "Уже есть", "Already exist", "כבר קיימות"},
    AppText{
        "BACKUP_IMPORT_NOTE",
        "Будут добавлены только отсутствующие даты. Существующие записи и черновики не изменятся.",
        "Only missing dates will be added. Existing entries and drafts will not be changed.",
        "יתווספו רק תאריכים חסרים. רשומות וטיוטות קיימות לא ישתנו."},
    AppText{"BACKUP_ADDED", "Добавлено", "Added", "נוספו"},
    AppText{"BACKUP_CONFLICTS", "Конфликтов", "Conflicts", "התנגשויות"},
    AppText{"BACKUP_IMPORT_ERROR", "Ошибка импорта", "Import error", "שגיאת ייבוא"},
    AppText{"BACKUP_EXPORT_HINT",
            "Сохраните все записи дневника сна и черновики в один файл JSON для переноса или "
            "резервного копирования.",
            "Save all sleep diary entries and drafts to one JSON file for transfer or backup.",
            "שמרו את כל רשומות יומן השינה והטיוטות בקובץ JSON אחד להעברה או לגיבוי."},
    AppText{"BACKUP_IMPORT_HINT",
            "Выберите ранее сохранённую резервную копию дневника сна (.json). Ваши существующие "
            "записи не будут перезаписаны.",
            "Select an earlier Sleep Diary backup (.json). Your existing entries will not be "
            "overwritten.",
            "בחרו גיבוי קודם של יומן השינה (קובץ JSON). הרשומות הקיימות שלכם לא יידרסו."},
    AppText{"BACKUP_PRIVACY_NOTE",
            "Резервная копия содержит личные записи без шифрования. Храните её в надёжном месте и "
            "никому не передавайте.",
            "The backup contains unencrypted private entries. Keep it somewhere safe and do not "
            "share it with others.",
            "הגיבוי מכיל רשומות פרטיות לא מוצפנות. שמרו אותו במקום בטוח ואל תשתפו אותו עם אחרים."},
    AppText{"CHARTS_NO_DATA", "За этот период данных пока нет", "No data for this period yet",
            "אין עדיין נתונים לתקופה זו"},
    AppText{"CHARTS_SUBTITLE", "Данные из завершённых дневников сна",
            "Data from completed sleep diaries", "נתונים מיומני שינה שהושלמו"},
    AppText{"CHART_SLEEP_DURATION", "Продолжительность сна", "Sleep duration", "משך השינה"},
    AppText{"CHART_SLEEP_QUALITY", "Качество сна", "Sleep quality", "איכות השינה"},
    AppText{"CHART_LATENCY", "Время засыпания", "Time to fall asleep", "זמן ההירדמות"},
    AppText{"CHART_WAKEFULNESS", "Бодрствование ночью", "Awake during the night",
            "ערות במהלך הלילה"},
    AppText{"CHART_ALERTNESS", "Бодрость днём", "Daytime alertness", "ערנות במהלך היום"},
    AppText{"CHART_UNIT_HOURS", " ч", " h", " שעות"},
    AppText{"CHART_UNIT_MINUTES", " мин", " min", " דקות"},
    AppText{"SAMPLE_DELETE_TEXT", "Запись за 05.03.2024 будет удалена.",
            "The entry of 05.03.2024 will be removed.", "הרשומה של 05.03.2024 תימחק."},
    AppText{"SAMPLE_DELETE", "Удалить", "Delete", "מחק"},
    AppText{"MONTH_JANUARY", "Январь", "January", "ינואר"},
    AppText{"MONTH_FEBRUARY", "Февраль", "February", "פברואר"},
    AppText{"MONTH_MARCH", "Март", "March", "מרץ"},
    AppText{"MONTH_APRIL", "Апрель", "April", "אפריל"},
    AppText{"MONTH_MAY", "Май", "May", "מאי"},
    AppText{"MONTH_JUNE", "Июнь", "June", "יוני"},
    AppText{"MONTH_JULY", "Июль", "July", "יולי"},
    AppText{"MONTH_AUGUST", "Август", "August", "אוגוסט"},
    AppText{"MONTH_SEPTEMBER", "Сентябрь", "September", "ספטמבר"},
    AppText{"MONTH_OCTOBER", "Октябрь", "October", "אוקטובר"},
    AppText{"MONTH_NOVEMBER", "Ноябрь", "November", "נובמבר"},
    AppText{"MONTH_DECEMBER", "Декабрь", "December", "דצמבר"},
    AppText{"MONTH_OF_DAY_JANUARY", "января", "January", "ינואר"},
    AppText{"MONTH_OF_DAY_FEBRUARY", "февраля", "February", "פברואר"},
    AppText{"MONTH_OF_DAY_MARCH", "марта", "March", "מרץ"},
    AppText{"MONTH_OF_DAY_APRIL", "апреля", "April", "אפריל"},
    AppText{"MONTH_OF_DAY_MAY", "мая", "May", "מאי"},
    AppText{"MONTH_OF_DAY_JUNE", "июня", "June", "יוני"},
    AppText{"MONTH_OF_DAY_JULY", "июля", "July", "יולי"},
    AppText{"MONTH_OF_DAY_AUGUST", "августа", "August", "אוגוסט"},
    AppText{"MONTH_OF_DAY_SEPTEMBER", "сентября", "September", "ספטמבר"},
    AppText{"MONTH_OF_DAY_OCTOBER", "октября", "October", "אוקטובר"},
    AppText{"MONTH_OF_DAY_NOVEMBER", "ноября", "November", "נובמבר"},
    AppText{"MONTH_OF_DAY_DECEMBER", "декабря", "December", "דצמבר"},
    AppText{"WEEKDAY_SUNDAY", "Вс", "Sun", "א"},
    AppText{"WEEKDAY_MONDAY", "Пн", "Mon", "ב"},
    AppText{"WEEKDAY_TUESDAY", "Вт", "Tue", "ג"},
    AppText{"WEEKDAY_WEDNESDAY", "Ср", "Wed", "ד"},
    AppText{"WEEKDAY_THURSDAY", "Чт", "Thu", "ה"},
    AppText{"WEEKDAY_FRIDAY", "Пт", "Fri", "ו"},
    AppText{"WEEKDAY_SATURDAY", "Сб", "Sat", "ש"},
    AppText{"QUESTION_BEDTIME", "Во сколько вы накануне вечером легли в постель, чтобы заснуть?",
            "What time did you get into bed the previous evening to go to sleep?",
            "באיזו שעה נכנסת למיטה בערב שלפני כן כדי להירדם?"},
    AppText{"QUESTION_LATENCY", "Сколько минут вам понадобилось, чтобы заснуть?",
            "How many minutes did it take to fall asleep?", "כמה דקות לקח לך להירדם?"},
    AppText{"QUESTION_AWAKENINGS", "Сколько раз вы просыпались ночью?",
            "How many times did you wake up during the night?", "כמה פעמים התעוררת במהלך הלילה?"},
    AppText{"QUESTION_FINAL_AWAKENING", "Во сколько вы окончательно проснулись утром?",
            "What time did you wake up for the final time in the morning?",
            "באיזו שעה התעוררת סופית בבוקר?"},
    AppText{"QUESTION_AWAKE_MINUTES",
            "Сколько минут (всего) вы бодрствовали после пробуждений посреди ночи?",
            "How many minutes in total were you awake after waking during the night?",
            "כמה דקות בסך הכול היית ער/ה לאחר התעוררויות באמצע הלילה?"},
    AppText{"QUESTION_RISE_DELAY",
            "Через сколько минут после окончательного пробуждения вы встали с постели?",
            "How many minutes after your final awakening did you get out of bed?",
            "כמה דקות לאחר ההתעוררות הסופית קמת מהמיטה?"},
    AppText{"QUESTION_QUALITY", "Как вы оцениваете качество ночного сна?",
            "How would you rate your sleep quality?", "איך היית מדרג/ת את איכות השינה?"},
    AppText{"QUESTION_EMOTIONS", "Какие эмоции вы испытывали в течение дня?",
            "Which emotions did you experience during the day?", "אילו רגשות חווית במהלך היום?"},
    AppText{"QUESTION_ALERTNESS", "Насколько бодро вы чувствовали себя в течение следующего дня?",
            "How alert did you feel throughout the following day?",
            "עד כמה הרגשת ערני/ה במהלך היום שלאחר הלילה הזה?"},
    AppText{"QUESTION_NOTES", "Хотите добавить замечания? (Можно пропустить)",
            "Any additional notes? (Optional)", "רוצה להוסיף הערות? (לא חובה)"},
    AppText{"QUESTION_RISE_CLOCK", "Во сколько вы утром окончательно встали с постели?",
            "What time did you finally get out of bed in the morning?",
            "באיזו שעה קמת סופית מהמיטה בבוקר?"},
    // A night without sleep, an answer typed but not sent.
    AppText{"NO_SLEEP_TITLE", "Ночь без сна?", "A night without sleep?", "לילה ללא שינה?"},
    AppText{"NO_SLEEP_TEXT",
            "С такими ответами общее время сна получается 0 минут. Время указано верно?",
            "With these times, total sleep comes out at 0 minutes. Are the times right?",
            "לפי התשובות האלה, סך השינה יוצא 0 דקות. האם הזמנים נכונים?"},
    AppText{"NO_SLEEP_CHANGE", "Изменить", "Change", "לשנות"},
    AppText{"NO_SLEEP_KEEP", "Оставить", "Keep", "להשאיר"},
    // The sleep pattern of the charts and the report, and how a night's entry can be trusted.
    AppText{"PATTERN_TITLE", "Картина сна", "Sleep pattern", "דפוס השינה"},
    AppText{"PATTERN_SUBTITLE", "Последние 14 ночей, самая поздняя внизу",
            "The last 14 nights, the newest at the bottom", "14 הלילות האחרונים, האחרון למטה"},
    AppText{"PATTERN_REPORT_NOTE",
            "Строка на каждую ночь, от отхода ко сну до подъёма с постели; время идёт слева "
            "направо.",
            "A row per night, from getting into bed to getting out of bed; the clock runs left to "
            "right.",
            "שורה לכל לילה, מהכניסה למיטה ועד היציאה ממנה; השעון מתקדם משמאל לימין."},
    AppText{"SUMMARY_CARD_NIGHTS",
            "Средние только по записанным ночам: %1 из %2 за неделю до, %3 из %4 за эти дни.",
            "Averages of the recorded nights only: %1 of %2 the week before, %3 of %4 these days.",
            "ממוצעים של הלילות המתועדים בלבד: %1 מתוך %2 בשבוע הקודם, %3 מתוך %4 בימים האלה."},
    AppText{"PATTERN_RECORDED", "Записано ночей: %1 из %2", "Recorded nights: %1 of %2",
            "לילות מתועדים: %1 מתוך %2"},
    AppText{"PATTERN_USUAL_TIMES", "Обычно: в постель %1, подъём %2",
            "Usual bedtime %1, out of bed %2", "בדרך כלל: שכיבה %1, קימה %2"},
    AppText{"PATTERN_TIME_SPREAD", "%1 (±%2)", "%1 (±%2)", "%1 (±%2)"},
    AppText{"PATTERN_SPOKEN_IN_BED", "в постели с %1 до %2", "in bed %1 to %2", "במיטה מ-%1 עד %2"},
    AppText{"PATTERN_SPOKEN_BEDTIME", "в постели с %1", "in bed from %1", "במיטה מ-%1"},
    AppText{"PATTERN_SPOKEN_LATENCY", "засыпание %1", "asleep after %1", "נרדמת אחרי %1"},
    AppText{"PATTERN_SPOKEN_AWAKE", "%1 без сна", "%1 awake", "%1 של ערות"},
    AppText{"PATTERN_SPOKEN_QUALITY", "качество %1", "quality %1", "איכות %1"},
    AppText{"PATTERN_SPOKEN_WINDOW", "окно сна %1", "sleep window %1", "חלון השינה %1"},
    AppText{"PATTERN_NO_ENTRY", "нет записи", "no entry", "אין רשומה"},
    AppText{"PATTERN_ROW_END", "%1× · %2", "%1× · %2", "%1× · %2"},
    AppText{"PATTERN_LEGEND_IN_BED", "в постели", "in bed", "במיטה"},
    AppText{"PATTERN_LEGEND_LIGHT", "засыпание и время до подъёма",
            "falling asleep, lying in before getting up", "הירדמות, ושהייה במיטה לפני הקימה"},
    AppText{"PATTERN_LEGEND_WINDOW", "окно сна", "sleep window", "חלון השינה"},
    AppText{"PATTERN_LEGEND_LATE", "записано на следующий день или позже",
            "entered a day or more later", "נרשם למחרת או מאוחר יותר"},
    AppText{"PATTERN_LEGEND_END", "пробуждения, время без сна", "awakenings, time awake",
            "התעוררויות, זמן ערות"},
    AppText{"PATTERN_LEGEND_EXCEEDS", "ответы больше ночи", "answers exceed the night",
            "התשובות חורגות מהלילה"},
    AppText{"EXCEEDS_NIGHT", "ответы в сумме больше, чем длилась ночь",
            "answers add up to more than the night", "התשובות מסתכמות ביותר מאורך הלילה"},
    AppText{"EXCEEDS_NIGHT_TITLE", "Проверить ответы?", "Check these answers?",
            "לבדוק את התשובות?"},
    AppText{"EXCEEDS_NIGHT_TEXT", "Эти ответы в сумме дают больше, чем длилась ночь. Проверить их?",
            "Those answers add up to more than the night: check them?",
            "התשובות האלה מסתכמות ביותר מאורך הלילה. לבדוק אותן?"},
    AppText{"EXCEEDS_NIGHT_CHECK", "Проверить", "Check", "לבדוק"},
    AppText{"EXCEEDS_NIGHT_KEEP", "Оставить как есть", "Keep as is", "להשאיר כך"},
    AppText{"CSV_ENTERED", "Записано", "Entered", "נרשם"},
    AppText{"CSV_CHECK", "Проверка", "Check", "בדיקה"},
    // The therapist's titration rule and the first window, on the sleep window screen.
    AppText{"RULE_TITLE", "Правило титрации", "Titration rule", "כלל הטיטרציה"},
    AppText{"RULE_STANDING", "Стандартное правило: психотерапевт ещё не задал своё.",
            "The standing rule: the therapist has not set one yet.",
            "כלל ברירת המחדל: המטפל עדיין לא קבע כלל משלו."},
    AppText{"RULE_SET_ON", "Задано %1", "Set on %1", "נקבע ב־%1"},
    AppText{"RULE_WIDEN_AT", "Расширять окно при эффективности не ниже",
            "Widen the window at an efficiency of at least", "להרחיב את החלון ביעילות של לפחות"},
    AppText{"RULE_NARROW_BELOW", "Сужать окно при эффективности ниже",
            "Narrow it at an efficiency below", "לצמצם אותו ביעילות של פחות מ־"},
    AppText{"RULE_STEP", "На сколько за раз", "By how much at a time", "בכמה בכל פעם"},
    AppText{"RULE_FLOOR", "Не меньше времени в постели, чем", "Never less time in bed than",
            "לעולם לא פחות זמן במיטה מ־"},
    AppText{"RULE_NIGHTS", "Сколько записанных ночей недели нужно для совета",
            "Recorded nights a week needs before any advice",
            "כמה לילות מתועדים בשבוע נדרשים לפני עצה"},
    AppText{"RULE_NIGHTS_OF_WEEK", "%1 из 7", "%1 of 7", "%1 מתוך 7"},
    AppText{"RULE_FROM_PERCENT", "от %1", "from %1", "מ־%1"},
    AppText{"RULE_BELOW_PERCENT", "ниже %1", "below %1", "מתחת ל־%1"},
    AppText{"RULE_MODE", "Как сужается окно", "How the window narrows", "איך החלון מצטמצם"},
    AppText{"RULE_RESTRICTION", "Ограничение сна", "Sleep restriction", "הגבלת שינה"},
    AppText{"RULE_COMPRESSION", "Сжатие сна (к среднему сну)", "Sleep compression (to mean sleep)",
            "דחיסת שינה (לממוצע השינה)"},
    AppText{"RULE_SAVE", "Сохранить правило", "Save the rule", "לשמור את הכלל"},
    AppText{"RULE_HISTORY", "Прежние правила", "Earlier rules", "כללים קודמים"},
    AppText{"RULE_SAVED", "Правило сохранено", "Rule saved", "הכלל נשמר"},
    AppText{"RULE_INVALID", "Порог сужения не может быть выше порога расширения",
            "Narrowing cannot start above the widening threshold",
            "סף הצמצום לא יכול להיות גבוה מסף ההרחבה"},
    AppText{"SUGGEST_TITLE", "Первое окно по последним 14 ночам",
            "A first window from the last 14 nights", "חלון ראשון לפי 14 הלילות האחרונים"},
    AppText{"SUGGEST_TEXT",
            "%1, %2 в постели: средний сон (не меньше нижней границы правила) до обычного "
            "времени подъёма, по %3 из последних 14 ночей.",
            "%1, %2 in bed: the mean sleep (never less than the rule’s floor) up to the usual "
            "time out of bed, from %3 of the last 14 nights.",
            "%1, %2 במיטה: ממוצע השינה (לא פחות מהגבול התחתון של הכלל) עד שעת הקימה הרגילה, "
            "לפי %3 מתוך 14 הלילות האחרונים."},
    AppText{"SUGGEST_NONE", "Пока нет записанных ночей, по которым можно предложить окно.",
            "No recorded nights yet to suggest a window from.",
            "עדיין אין לילות מתועדים שלפיהם אפשר להציע חלון."},
    AppText{"SUGGEST_HINT",
            "Это предложение для психотерапевта: ничего не меняется, пока его не примут.",
            "A suggestion for the therapist: nothing changes until it is accepted.",
            "הצעה למטפל: שום דבר לא משתנה עד שמקבלים אותה."},
    AppText{"SUGGEST_ACCEPT", "Принять это окно", "Use this window from today",
            "להשתמש בחלון הזה מהיום"},
    AppText{"UNSENT_ANSWER_TITLE", "Удалить набранный ответ?", "Discard the typed answer?",
            "למחוק את התשובה שהוקלדה?"},
    AppText{"UNSENT_ANSWER_TEXT", "Вы набрали ответ, но ещё не отправили его.",
            "You typed an answer but have not sent it yet.",
            "הקלדתם תשובה אבל עדיין לא שלחתם אותה."},
    AppText{"UNSENT_ANSWER_KEEP", "Продолжить ввод", "Keep typing", "להמשיך להקליד"},
    AppText{"UNSENT_ANSWER_DISCARD", "Удалить", "Discard", "למחוק"},
    AppText{"UNSAVED_EDIT_TITLE", "С прошлого раза остались несохранённые изменения за %1",
            "You have unsaved changes to %1 from last time",
            "נשארו שינויים שלא נשמרו ברשומה של %1 מהפעם הקודמת"},
    AppText{"UNSAVED_EDIT_TEXT", "Программа закрылась, не успев спросить о них.",
            "The program was closed before it could ask about them.",
            "התוכנה נסגרה לפני שהספיקה לשאול עליהם."},
    AppText{"UNREADABLE_ENTRY",
            "Сохранённую запись за %1 не удалось прочитать. Она хранится без изменений, "
            "остальные записи в порядке.",
            "A stored entry of %1 could not be read. It is kept unchanged; your other entries "
            "are fine.",
            "לא ניתן היה לקרוא רשומה שמורה מתאריך %1. היא נשמרת ללא שינוי, ושאר הרשומות תקינות."},
    AppText{"BACKUP_TRIPLE_HINT", "Чтобы открыть экспорт и импорт, нажмите три раза подряд.",
            "Click three times quickly to open export and import.",
            "כדי לפתוח ייצוא וייבוא, לחצו שלוש פעמים ברצף."},
    AppText{"UNSAVED_EDIT_REVIEW", "Просмотреть", "Review", "לעיון"},
    AppText{"UNSAVED_EDIT_DISCARD", "Удалить", "Discard", "למחוק"},

    // Saved files and links.
    AppText{"PDF_SAVED_TITLE", "Отчёт сохранён", "Report saved", "הדוח נשמר"},
    AppText{"OPEN", "Открыть", "Open", "פתיחה"},
    AppText{"FILE_OPEN_ERROR", "Не удалось открыть файл.", "Could not open the file.",
            "לא ניתן היה לפתוח את הקובץ."},
    AppText{"FOLDER_MISSING", "Такой папки нет", "This folder does not exist",
            "התיקייה הזו לא קיימת"},
    AppText{"LINK_ERROR", "Не удалось открыть ссылку.", "Could not open the link.",
            "לא ניתן היה לפתוח את הקישור."},
    AppText{"SYNC_FIREWALL_HINT",
            "Не закрывайте это окно. Если брандмауэр системы запросит разрешение, разрешите "
            "доступ в локальной сети.",
            "Keep this window open. If the system's firewall asks, allow access on the local "
            "network.",
            "השאירו את החלון הזה פתוח. אם חומת האש של המערכת מבקשת אישור, אפשרו גישה ברשת "
            "המקומית."},

    // Spoken names: the home and the charts.
    AppText{"SPOKEN_TODAY", "Сегодня", "Today", "היום"},
    AppText{"SPOKEN_DAY_ENTRY", "Есть запись", "Has an entry", "יש רשומה"},
    AppText{"SPOKEN_DAY_DRAFT", "Есть черновик", "Has a draft", "יש טיוטה"},
    AppText{"SPOKEN_DAY_NO_ENTRY", "Нет записи", "No entry", "אין רשומה"},
    AppText{"SPOKEN_CHOOSE_DAY", "Выбрать день", "Choose the day", "בחירת היום"},

    // Spoken names: the conversation.
    AppText{"SPOKEN_RATING", "%1, %2 из 5", "%1, %2 of 5", "%1, %2 מתוך 5"},
    AppText{"SPOKEN_DIARY_LINE", "Дневник: %1", "Diary: %1", "היומן: %1"},
    AppText{"SPOKEN_ANSWER_LINE", "Ваш ответ: %1", "Your answer: %1", "התשובה שלך: %1"},

    // Spoken names and keys: dialogs, the window and the other screens.
    AppText{"INFO_KEYS_TITLE", "Работа с клавиатуры", "Using the keyboard", "שימוש במקלדת"},
    AppText{"INFO_KEYS_BODY", "Всё в дневнике можно делать без мыши.",
            "Everything in the diary can be done without a mouse.",
            "את כל מה שביומן אפשר לעשות בלי עכבר."},
    AppText{"INFO_KEYS_TAB_ACTION", "Перейти к следующему или предыдущему элементу",
            "Move to the next or previous control", "מעבר לפקד הבא או הקודם"},
    AppText{"INFO_KEYS_ARROWS_ACTION",
            "Двигаться внутри группы: дни календаря, оценки, колесо времени",
            "Move within a group: calendar days, ratings, the time wheel",
            "תנועה בתוך קבוצה: ימי לוח השנה, דירוגים, גלגל השעה"},
    AppText{"INFO_KEYS_SPACE", "Пробел", "Space", "רווח"},
    AppText{"INFO_KEYS_PRESS_ACTION", "Нажать кнопку или выбрать ответ",
            "Press a button or choose an answer", "לחיצה על כפתור או בחירת תשובה"},
    AppText{"INFO_KEYS_ESCAPE_ACTION", "Закрыть диалоговое окно или вернуться назад",
            "Close a dialog or go back", "סגירת חלון דו-שיח או חזרה אחורה"},
    AppText{"INFO_KEYS_NEW_ACTION", "Начать сегодняшнюю запись (на главном экране)",
            "Start today’s entry (on the home screen)", "התחלת הרשומה של היום (במסך הבית)"},
    AppText{"INFO_KEYS_QUIT_ACTION",
            "Выйти из программы (о несохранённой записи она сначала спросит)",
            "Quit (the diary first asks about an unsaved entry)",
            "יציאה מהתוכנה (היומן שואל קודם על רשומה שלא נשמרה)"},
    AppText{"WINDOW_EVENING_WHEN", "Когда напомнить вечером", "When to remind in the evening",
            "מתי להזכיר בערב"},
    AppText{"WINDOW_MORNING_WHEN", "Когда напомнить утром", "When to remind in the morning",
            "מתי להזכיר בבוקר"},
    AppText{"PDF_DATE_HINT", "Открывает календарь для выбора даты",
            "Opens a calendar to choose the date", "פותח לוח שנה לבחירת התאריך"},
    AppText{"SYNC_QR_NAME", "QR-код для телефона", "QR code for the phone", "קוד QR לטלפון"},

    // Polish: whole hours, the delete question, reminders, date pickers and written files.
    AppText{"DURATION_WHOLE_HOURS", "%1 ч", "%1 h", "%1 שע׳"},
    AppText{"DELETE_ENTRY_TEXT", "Запись за %1 будет удалена без возможности восстановления.",
            "The entry of %1 will be deleted. This cannot be undone.",
            "הרשומה של %1 תימחק. לא ניתן לבטל זאת."},
    AppText{"SHARE_COPY", "Копировать", "Copy", "העתקה"},
    AppText{"SHARE_COPIED", "Сводка скопирована. Вставьте её в сообщение или письмо.",
            "Summary copied. Paste it into a message or an email.",
            "הסיכום הועתק. אפשר להדביק אותו בהודעה או בדוא״ל."},
    AppText{"WINDOW_REMINDER_WINDOW_ONLY",
            "Этот рабочий стол не показывает уведомления, и значка в трее нет: напоминания "
            "появляются только в окне программы, пока оно открыто.",
            "This desktop shows no notifications and has no tray: reminders appear only in the "
            "program's window, while it is open.",
            "שולחן העבודה הזה לא מציג התראות ואין בו מגש מערכת: התזכורות מופיעות רק בחלון "
            "התוכנה, כל עוד הוא פתוח."},

    // Heard after a job: a deleted entry.
    AppText{"ENTRY_DELETED", "Запись удалена", "Entry deleted", "הרשומה נמחקה"},

    // A store that cannot be read completely, its repair, and imports over unreadable days.
    AppText{"DIARY_INCOMPLETE_TITLE", "Дневник не удалось прочитать полностью",
            "The diary could not be read completely", "לא ניתן היה לקרוא את היומן במלואו"},
    AppText{"DIARY_INCOMPLETE_TEXT",
            "Некоторых записей может не хватать на экране. Ничего не изменено и не удалено, и "
            "дни, которые не удалось прочитать, не будут перезаписаны. Попробуйте прочитать "
            "дневник ещё раз. Если это повторяется, недостающие дни можно вернуть из ранее "
            "сохранённой резервной копии: Профиль → Экспорт и импорт записей.",
            "Some entries may be missing from what you see. Nothing was changed or deleted, "
            "and days that could not be read will not be written over. You can try reading the "
            "diary again. If this keeps happening, a backup you saved earlier can bring the "
            "missing days back: Profile → Export and import entries.",
            "ייתכן שחלק מהרשומות חסרות במה שמוצג. שום דבר לא שונה או נמחק, וימים שלא ניתן "
            "היה לקרוא לא יידרסו. אפשר לנסות לקרוא את היומן שוב. אם זה חוזר, גיבוי ששמרתם "
            "קודם יכול להחזיר את הימים החסרים: פרופיל ← ייצוא וייבוא של רשומות."},
    AppText{"TRY_AGAIN", "Попробовать ещё раз", "Try again", "לנסות שוב"},
    AppText{"DIARY_DAMAGED_TITLE", "Файл дневника повреждён", "The diary file is damaged",
            "קובץ היומן פגום"},
    AppText{"DIARY_DAMAGED_TEXT",
            "Некоторые записи не читаются. Программа может восстановить файл: сначала она "
            "сохранит копию повреждённого файла без изменений, затем перенесёт все записи, "
            "которые ещё читаются. То, что восстановить не удастся, можно вернуть из ранее "
            "сохранённой резервной копии.",
            "Some entries cannot be read. The program can repair the file: first it keeps a "
            "copy of the damaged file as it is, then it recovers every entry that can still be "
            "read. What cannot be recovered can be brought back from a backup you saved "
            "earlier.",
            "חלק מהרשומות לא ניתנות לקריאה. התוכנה יכולה לתקן את הקובץ: קודם היא שומרת "
            "עותק של הקובץ הפגום כפי שהוא, ואחר כך משחזרת כל רשומה שעדיין ניתן לקרוא. את "
            "מה שלא ישוחזר אפשר להחזיר מגיבוי ששמרתם קודם."},
    AppText{"DIARY_REPAIR", "Восстановить", "Repair", "תיקון"},
    AppText{"NOT_NOW", "Не сейчас", "Not now", "לא עכשיו"},
    AppText{"DIARY_REPAIRED_TITLE", "Файл дневника восстановлен", "The diary file was repaired",
            "קובץ היומן תוקן"},
    AppText{"DIARY_REPAIR_RECOVERED", "Восстановлено записей", "Entries recovered",
            "רשומות ששוחזרו"},
    AppText{"DIARY_REPAIR_LOST", "Не удалось восстановить", "Could not be recovered",
            "לא ניתן היה לשחזר"},
    AppText{"DIARY_REPAIR_COPY", "Копия повреждённого файла сохранена здесь:\n%1",
            "A copy of the damaged file is kept here:\n%1", "עותק של הקובץ הפגום נשמר כאן:\n%1"},
    AppText{"DIARY_REPAIR_FAILED", "Файл дневника не удалось восстановить",
            "The diary file could not be repaired", "לא ניתן היה לתקן את קובץ היומן"},
    AppText{"DIARY_REPAIR_FAILED_TEXT", "Файл оставлен как был. Причина: %1",
            "The file was left as it is. Reason: %1", "הקובץ נשאר כפי שהיה. הסיבה: %1"},
    AppText{"DAY_READ_FAILED_TITLE", "Этот день не удалось прочитать", "This day could not be read",
            "לא ניתן היה לקרוא את היום הזה"},
    AppText{"DAY_READ_FAILED_TEXT",
            "Запись за этот день не удалось прочитать из дневника, поэтому ничего не открыто и "
            "не изменено. Попробуйте ещё раз чуть позже.",
            "The entry for this day could not be read from the diary, so nothing was opened or "
            "changed. Please try again in a moment.",
            "לא ניתן היה לקרוא מהיומן את הרשומה של היום הזה, ולכן שום דבר לא נפתח ולא שונה. "
            "נסו שוב בעוד רגע."},
    AppText{"UNREADABLE_ENTRY_TITLE", "Запись не читается", "An entry cannot be read",
            "רשומה לא ניתנת לקריאה"},
    AppText{"OK", "Понятно", "OK", "הבנתי"},
    AppText{"BACKUP_UNREADABLE_DATES", "Не читаются здесь", "Cannot be read here",
            "לא ניתנים לקריאה כאן"},
    AppText{"BACKUP_READ_FAILED",
            "Дневник не удалось прочитать полностью, поэтому ничего не импортировано. "
            "Попробуйте ещё раз.",
            "The diary could not be read completely, so nothing was imported. Please try again.",
            "לא ניתן היה לקרוא את היומן במלואו, ולכן שום דבר לא יובא. נסו שוב."},
    AppText{"BACKUP_CONFLICT_DATES", "Даты с конфликтом: %1", "Dates in conflict: %1",
            "תאריכים בהתנגשות: %1"},
    AppText{"AND_MORE", "и ещё %1", "and %1 more", "ועוד %1"},
    AppText{"BACKUP_RESTORE_TITLE", "Вернуть нечитаемые дни из копии?",
            "Restore the days that cannot be read?", "לשחזר מהגיבוי את הימים שלא ניתנים לקריאה?"},
    AppText{"BACKUP_RESTORE_TEXT",
            "Записи за эти даты хранятся здесь, но не читаются: %1. В резервной копии они "
            "есть. Вернуть их из копии? Нынешнее содержимое будет сохранено отдельно без "
            "изменений.",
            "The entries of these dates are stored here but cannot be read: %1. The backup has "
            "them. Restore them from the backup? What is stored now is kept aside unchanged.",
            "הרשומות של התאריכים האלה שמורות כאן אבל לא ניתנות לקריאה: %1. בגיבוי הן "
            "קיימות. לשחזר אותן מהגיבוי? מה ששמור עכשיו יישמר בצד ללא שינוי."},
    AppText{"BACKUP_RESTORE", "Вернуть", "Restore", "שחזור"},
    AppText{"BACKUP_RESTORED", "Возвращено из копии", "Restored from the backup", "שוחזרו מהגיבוי"},
    AppText{"STORE_WAITING", "Ждём, пока дневник освободится…",
            "Waiting for the diary to become free…", "ממתינים שהיומן יתפנה…"},
    AppText{"OPEN_FOLDER", "Открыть папку", "Open folder", "פתיחת התיקייה"},
    AppText{"FOLDER_OPEN_ERROR", "Не удалось открыть папку.", "Could not open the folder.",
            "לא ניתן היה לפתוח את התיקייה."},
    AppText{"FILE_DIALOG_FOLDER", "Папка", "Folder", "תיקייה"},
    AppText{"FILE_DIALOG_COMPUTER", "Компьютер", "Computer", "מחשב"},
};

// Maps each key to its entry, so that a lookup does not have to scan the several hundred entries
// of the catalogue. The map holds views and pointers, not copies; they stay valid because the
// catalogue is a constant with static storage and its elements do not move.
const std::unordered_map<std::string_view, const AppText*>& index() {
    // A function-local static is built on the first call, once, even if several threads arrive
    // together. It also means that get can be called while other global objects are still being
    // set up, without depending on the order in which source files are initialised. The lambda is
    // called on the spot so that the finished map can be const.
    static const auto byKey = [] {
        std::unordered_map<std::string_view, const AppText*> map;
        // Bound by reference on purpose: the address stored below must be that of the catalogue's
        // element. With a copy, each pointer would lead to a loop variable that is gone after its
        // round.
        for (const AppText& entry : catalogue) {
            // emplace leaves an existing key alone, so if a key were listed twice, the first entry
            // would be the one that get finds, and a later one would still appear in entries().
            // Editing the later one would then change nothing on screen.
            map.emplace(entry.key, &entry);
        }
        return map;
    }();
    // The reference leads to the static map, which is not changed after it is built, so lookups
    // need no lock of their own for it.
    return byKey;
}

}  // namespace

// Gives the text of `key` in the language that is current at the moment of the call. The language
// is not remembered, so a text fetched earlier keeps its old language after a switch and has to be
// fetched again. With Russian current, "SAVE" gives "Сохранить"; with English it gives "Save".
std::string AppTexts::get(std::string_view key) {
    auto found = index().find(key);
    // Both calls to index() return the same map, which is why the iterator from one may be
    // compared with the end of the other.
    if (found == index().end()) {
        // An unknown key comes back as its own text, so a mistyped key shows up on screen under
        // its name instead of as an empty label or an exception. A caller cannot tell this from a
        // real text by the result alone.
        return std::string(key);
    }
    const AppText& entry = *found->second;
    // English is set beforehand and the switch replaces it for the other languages, so `text` has
    // a value even if the language were none of the listed ones.
    std::string_view text = entry.en;
    // The cases cover all of AppLanguage and there is no default, so a compiler that warns about
    // unhandled enumerators can point here when a language is added. Such a language also needs
    // its own column in the catalogue; until it gets a case here, English is shown.
    switch (AppLanguageManager::currentLanguage()) {
        case AppLanguage::rus:
            text = entry.ru;
            break;
        case AppLanguage::heb:
            text = entry.he;
            break;
        case AppLanguage::eng:
            break;
    }
    // An empty translation gives the key, not the English text. The result is a copy owned by the
    // caller, who can fill in placeholders without touching the catalogue.
    return std::string(text.empty() ? key : text);
}

std::span<const AppText> AppTexts::entries() {
    // The array converts to a span that carries its length, so nothing is copied and new entries
    // are included without a count to maintain. The span stays valid for the whole run because the
    // array is static.
    return catalogue;
}

}  // namespace velmoria
