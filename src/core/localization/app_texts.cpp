#include "core/localization/app_texts.h"

#include <array>
#include <unordered_map>

namespace velmoria {

namespace {

// Russian, English, Hebrew. Paragraphs are separated by an empty line.
constexpr std::array catalogue = {
    AppText{"APP_NAME", "Дневник сна", "Sleep Diary", "יומן שינה"},
    AppText{"PROFILE", "Профиль", "Profile", "פרופיל"},
    AppText{"PROFILE_LANGUAGE", "Язык приложения", "App language", "שפת האפליקציה"},
    AppText{"PROFILE_MATERIALS", "Материалы", "Materials", "חומרים"},
    AppText{"PROFILE_CONTACT", "Связаться с психотерапевтом", "Contact a psychotherapist",
            "יצירת קשר עם פסיכותרפיסט/ית"},
    AppText{"PROFILE_ANDROID_DOWNLOAD", "Скачать мобильное приложение в Google Play",
            "Download the mobile app on Google Play", "הורדת האפליקציה לנייד מ-Google Play"},
    AppText{"SYNC_TITLE", "Синхронизация с другим устройством", "Sync with another device",
            "סנכרון עם מכשיר אחר"},
    AppText{"SLEEP_BACKUP_TITLE", "Экспорт и импорт записей", "Export and import entries",
            "ייצוא וייבוא של רשומות"},
    AppText{"BACKUP_SAVED_IN_FILES", "Резервная копия сохранена в нескольких файлах: %1",
            "Backup saved in %1 files", "הגיבוי נשמר ב-%1 קבצים"},
    AppText{"BACKUP_REPLACE_PARTS_TITLE", "Заменить остальные файлы копии?",
            "Replace the other files of the backup?", "להחליף את שאר קובצי הגיבוי?"},
    AppText{"BACKUP_REPLACE_PARTS_TEXT",
            "Резервная копия сохраняется в %1 файлах. В этой папке уже есть файлы с такими же "
            "именами:\n%2\nЕсли заменить их, их прежнее содержимое будет потеряно.",
            "The backup is saved in %1 files. This folder already has files with the same "
            "names:\n%2\nIf you replace them, what they hold now will be lost.",
            "הגיבוי נשמר ב-%1 קבצים. בתיקייה הזו כבר יש קבצים באותם שמות:\n%2\nאם תחליפו "
            "אותם, התוכן הנוכחי שלהם יאבד."},
    AppText{"BACKUP_REPLACE_PARTS", "Заменить", "Replace", "החלפה"},
    AppText{"BACKUP_ONLY_FIRST_PART",
            "Сохранён только первый из %1 файлов, прежние файлы не тронуты. Экспортируйте ещё "
            "раз в другую папку или под другим именем.",
            "Only the first of %1 files was saved and the existing files were kept. Export "
            "again into another folder or under another name.",
            "נשמר רק הראשון מתוך %1 הקבצים, והקבצים הקיימים נשארו כפי שהיו. אפשר לייצא שוב "
            "לתיקייה אחרת או בשם אחר."},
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
            "У каждой даты своё значение; записи не усредняются по неделям или месяцам.\n\n"
            "Вы можете создать PDF-отчёт за выбранный период, сохранить его или отправить "
            "специалисту.",
            "Sleep measures such as total sleep time and sleep efficiency are calculated "
            "automatically from your answers.\n\n"
            "The charts show sleep duration, sleep quality, sleep efficiency and other measures "
            "over the period you select.\n\n"
            "Each date has its own value; entries are not averaged by week or month.\n\n"
            "You can create a PDF report for a date range of your choice, save it or share it "
            "with a professional.",
            "מדדי השינה, כמו זמן השינה הכולל ויעילות השינה, מחושבים באופן אוטומטי מתוך "
            "התשובות שלך.\n\n"
            "הגרפים מציגים את משך השינה, איכות השינה, יעילות השינה ומדדים נוספים לאורך "
            "התקופה שנבחרה.\n\n"
            "לכל תאריך יש ערך משלו; הרשומות אינן מחושבות כממוצע שבועי או חודשי.\n\n"
            "אפשר ליצור דוח PDF לטווח תאריכים לבחירתך, לשמור אותו או לשתף אותו עם איש/אשת "
            "מקצוע."},
    AppText{"INFO_PRIVACY_TITLE", "Конфиденциальность и защита данных",
            "Privacy and data protection", "פרטיות והגנה על המידע"},
    AppText{"INFO_PRIVACY_BODY",
            "Ваши записи хранятся локально, на вашем устройстве.\n\n"
            "Регистрация и учётная запись не нужны.\n\n"
            "Вы сами решаете, что экспортировать в PDF и кому это передать. Синхронизация с "
            "программой для Windows по QR-коду идёт через вашу локальную сеть Wi-Fi, без "
            "облака. Резервные копии в формате JSON не зашифрованы, поэтому храните их в "
            "надёжном месте.\n\n"
            "На телефоне можно включить проверку доступа, чтобы защитить приложение.",
            "Your entries are stored locally on your device.\n\n"
            "No registration or account is needed.\n\n"
            "You decide what to export as a PDF and with whom to share it. Synchronization "
            "with the Windows program by QR code uses your local Wi-Fi network and does not go "
            "through the cloud. JSON backup files are not encrypted, so keep them in a safe "
            "place.\n\n"
            "On the phone, you can turn on access verification to protect the app.",
            "הרשומות שלך נשמרות באופן מקומי במכשיר שלך.\n\n"
            "אין צורך בהרשמה או בחשבון משתמש.\n\n"
            "את/ה מחליט/ה מה לייצא כ-PDF ועם מי לשתף אותו. הסנכרון עם תוכנת Windows באמצעות "
            "קוד QR עובר דרך רשת ה-Wi-Fi המקומית שלך, ללא ענן. קובצי גיבוי בפורמט JSON אינם "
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
    AppText{"SUMMARY_NOTE",
            "Каждая строка — семь дней, считая от первого дня отчёта. Время отхода ко сну и "
            "подъёма — среднее, под ним разброс (стандартное отклонение, в минутах). "
            "Эффективность — общее время сна за неделю, делённое на время в постели за неделю. "
            "Остальные значения — средние по дням, в которых они есть.",
            "Each row covers seven days, counted from the first day of the report. Bedtime and "
            "out-of-bed time are averages, with their spread (standard deviation, in minutes) "
            "below. Efficiency is the week’s total sleep divided by its time in bed. The other "
            "values are averages over the days that have them.",
            "כל שורה מכסה שבעה ימים, החל מהיום הראשון של הדוח. שעות השכיבה והקימה הן ממוצעים, "
            "ומתחתיהן הפיזור (סטיית תקן, בדקות). היעילות היא סך השינה בשבוע חלקי הזמן במיטה "
            "באותו שבוע. שאר הערכים הם ממוצעים של הימים שבהם הם קיימים."},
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
    AppText{"SUMMARY_TOTAL_SLEEP", "Сон", "Total sleep", "סך השינה"},
    AppText{"SUMMARY_TIME_IN_BED", "В постели", "Time in bed", "זמן במיטה"},
    AppText{"SUMMARY_SLEEP_EFFICIENCY", "Эффективность", "Efficiency", "יעילות"},
    AppText{"SUMMARY_FALL_ASLEEP", "Засыпание", "Falling asleep", "הירדמות"},
    AppText{"SUMMARY_AWAKE_NIGHT", "Без сна ночью", "Awake at night", "ערות בלילה"},
    AppText{"SUMMARY_HOURS", "ч", "h", "שע׳"},
    AppText{"SUMMARY_MINUTES", "мин", "min", "דק׳"},
    AppText{"CSV_EXPORT", "Экспорт таблицы (CSV)", "Export table (CSV)", "ייצוא טבלה (CSV)"},
    AppText{"CSV_TITLE", "Таблица дневника", "Diary table", "טבלת היומן"},
    AppText{"CSV_SAVED", "Таблица сохранена.", "Table saved.", "הטבלה נשמרה."},
    AppText{"CSV_ERROR", "Не удалось сохранить таблицу. Попробуйте ещё раз.",
            "Could not save the table. Please try again.", "לא ניתן היה לשמור את הטבלה. נסו שוב."},
    AppText{"CSV_DATE", "Дата", "Date", "תאריך"},
    AppText{"CSV_TIME_IN_BED", "Время в постели (мин)", "Time in bed (min)", "זמן במיטה (דקות)"},
    AppText{"CSV_TOTAL_SLEEP", "Общее время сна (мин)", "Total sleep (min)", "סך השינה (דקות)"},
    AppText{"CSV_EFFICIENCY", "Эффективность сна (%)", "Sleep efficiency (%)", "יעילות השינה (%)"},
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
    AppText{"WINDOW_HOURS", "Часы", "Hours", "שעות"},
    AppText{"WINDOW_MINUTES", "Минуты", "Minutes", "דקות"},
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
    AppText{"TRAY_OPEN", "Открыть", "Open", "פתיחה"},
    AppText{"TRAY_QUIT", "Выйти", "Quit", "יציאה"},
    AppText{"DURATION_MINUTES", "%1 мин", "%1 min", "%1 דק׳"},
    AppText{"DURATION_HOURS", "%1 ч %2 мин", "%1 h %2 min", "%1 שע׳ %2 דק׳"},
    AppText{"ADHERENCE_BED_EARLY", "в постель на %1 раньше", "bed %1 early", "למיטה %1 מוקדם יותר"},
    AppText{"ADHERENCE_BED_LATE", "в постель на %1 позже", "bed %1 late", "למיטה %1 מאוחר יותר"},
    AppText{"ADHERENCE_BED_ON_TIME", "в постель вовремя", "bed on time", "למיטה בזמן"},
    AppText{"ADHERENCE_UP_EARLY", "подъём на %1 раньше", "up %1 early", "קימה %1 מוקדם יותר"},
    AppText{"ADHERENCE_UP_LATE", "подъём на %1 позже", "up %1 late", "קימה %1 מאוחר יותר"},
    AppText{"ADHERENCE_UP_ON_TIME", "подъём вовремя", "up on time", "קימה בזמן"},
    AppText{"ADHERENCE_WINDOW", "Окно сна %1–%2", "Sleep window %1–%2", "חלון שינה %1–%2"},
    AppText{"WEEK_WITHIN", "В пределах окна: %1 из %2 ночей (допуск 15 мин)",
            "Within the window: %1 of %2 nights (15 min tolerance)",
            "בתוך החלון: %1 מתוך %2 לילות (סטייה של עד 15 דק׳)"},
    AppText{"WEEK_TITRATION", "Эффективность %1%: %2", "Efficiency %1%: %2", "יעילות %1%: %2"},
    AppText{"TITRATION_WIDEN", "окно можно было бы расширить на 15 мин",
            "window could widen by 15 min", "אפשר להרחיב את החלון ב־15 דק׳"},
    AppText{"TITRATION_KEEP", "окно можно оставить", "keep the window", "אפשר להשאיר את החלון"},
    AppText{"TITRATION_NARROW", "окно можно было бы сузить на 15 мин",
            "window could narrow by 15 min", "אפשר לצמצם את החלון ב־15 דק׳"},
    AppText{"TITRATION_MINIMUM", "окно оставить: оно уже на минимуме в 5 часов",
            "keep the window: it is at its 5-hour minimum",
            "להשאיר את החלון: הוא כבר במינימום של 5 שעות"},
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
    // A night without sleep, an answer typed but not sent.
    AppText{"NO_SLEEP_TITLE", "Ночь без сна?", "A night without sleep?", "לילה ללא שינה?"},
    AppText{"NO_SLEEP_TEXT",
            "С такими ответами общее время сна получается 0 минут. Время указано верно?",
            "With these times, total sleep comes out at 0 minutes. Are the times right?",
            "לפי התשובות האלה, סך השינה יוצא 0 דקות. האם הזמנים נכונים?"},
    AppText{"NO_SLEEP_CHANGE", "Изменить", "Change", "לשנות"},
    AppText{"NO_SLEEP_KEEP", "Оставить", "Keep", "להשאיר"},
    AppText{"UNSENT_ANSWER_TITLE", "Удалить набранный ответ?", "Discard the typed answer?",
            "למחוק את התשובה שהוקלדה?"},
    AppText{"UNSENT_ANSWER_TEXT", "Вы набрали ответ, но ещё не отправили его.",
            "You typed an answer but have not sent it yet.",
            "הקלדתם תשובה אבל עדיין לא שלחתם אותה."},
    AppText{"UNSENT_ANSWER_KEEP", "Продолжить ввод", "Keep typing", "להמשיך להקליד"},
    AppText{"UNSENT_ANSWER_DISCARD", "Удалить", "Discard", "למחוק"},

    // Saved files and links.
    AppText{"PDF_SAVED_TITLE", "Отчёт сохранён", "Report saved", "הדוח נשמר"},
    AppText{"FILE_OPEN", "Открыть", "Open", "פתיחה"},
    AppText{"FILE_CLOSE", "Закрыть", "Close", "סגירה"},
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
};

const std::unordered_map<std::string_view, const AppText*>& index() {
    static const auto byKey = [] {
        std::unordered_map<std::string_view, const AppText*> map;
        for (const AppText& entry : catalogue) {
            map.emplace(entry.key, &entry);
        }
        return map;
    }();
    return byKey;
}

}  // namespace

std::string AppTexts::get(std::string_view key) {
    auto found = index().find(key);
    if (found == index().end()) {
        return std::string(key);
    }
    const AppText& entry = *found->second;
    std::string text = t(entry.ru, entry.en, entry.he);
    return text.empty() ? std::string(key) : text;
}

std::span<const AppText> AppTexts::entries() {
    return catalogue;
}

}  // namespace velmoria
