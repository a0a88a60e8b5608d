<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>DiskFile</name>
    <message>
        <source>Файл не найден.</source>
        <translation>The file was not found.</translation>
    </message>
    <message>
        <source>Файл не удалось открыть: %1.</source>
        <translation>The file could not be opened: %1.</translation>
    </message>
    <message>
        <source>Ошибка чтения файла: %1.</source>
        <translation>The file could not be read: %1.</translation>
    </message>
    <message>
        <source>Папка «%1» не существует.</source>
        <translation>The folder “%1” does not exist.</translation>
    </message>
    <message>
        <source>Папку «%1» не удалось открыть: %2.</source>
        <translation>The folder “%1” could not be opened: %2.</translation>
    </message>
    <message>
        <source>«%1» — не папка, а %2.</source>
        <translation>“%1” is not a folder but a %2.</translation>
    </message>
    <message>
        <source>файл</source>
        <translation>file</translation>
    </message>
    <message>
        <source> Сохранять игру в него нельзя.</source>
        <translation> A game cannot be saved into it.</translation>
    </message>
    <message>
        <source>Файл не удалось создать: %1.</source>
        <translation>The file could not be created: %1.</translation>
    </message>
    <message>
        <source> Прежний файл не изменён.</source>
        <translation> The old file is unchanged.</translation>
    </message>
    <message>
        <source>Файл не удалось записать: %1.</source>
        <translation>The file could not be written: %1.</translation>
    </message>
    <message>
        <source>Файл не удалось заменить: %1.</source>
        <translation>The file could not be replaced: %1.</translation>
    </message>
    <message>
        <source>файл доступен только для чтения</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>«%1» — не папка, а файл.</source>
        <translation>“%1” is not a folder but a file.</translation>
    </message>
</context>
<context>
    <name>DisplayGuard</name>
    <message>
        <source>rilvo: платформы «%1», заданной в QT_QPA_PLATFORM, у Qt нет%2.</source>
        <translation>rilvo: Qt has no platform “%1”, which QT_QPA_PLATFORM names%2.</translation>
    </message>
    <message>
        <source> (есть: %1)</source>
        <translation> (it has: %1)</translation>
    </message>
    <message>
        <source>rilvo: игре нужен графический сеанс, а переменные DISPLAY и WAYLAND_DISPLAY не заданы.</source>
        <translation>rilvo: the game needs a graphical session, and neither DISPLAY nor WAYLAND_DISPLAY is set.</translation>
    </message>
    <message>
        <source>rilvo: игре нужен графический сеанс, а дисплей недоступен (%1).</source>
        <translation>rilvo: the game needs a graphical session, and the display cannot be reached (%1).</translation>
    </message>
    <message>
        <source>rilvo: Qt не удалось запустить платформу «%1».</source>
        <translation>rilvo: Qt could not start the platform “%1”.</translation>
    </message>
    <message>
        <source>по умолчанию</source>
        <translation>default</translation>
    </message>
</context>
<context>
    <name>FieldGrid</name>
    <message>
        <source>Пауза</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
</context>
<context>
    <name>FieldPaint</name>
    <message>
        <source>Пауза</source>
        <translation>Paused</translation>
    </message>
</context>
<context>
    <name>FieldTable</name>
    <message>
        <source>Столбец %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>Ряд %1</source>
        <translation>Row %1</translation>
    </message>
</context>
<context>
    <name>FileCommand</name>
    <message>
        <source>.rilv (Game Rilvo Portable Format) (%1)</source>
        <translation>.rilv (Game Rilvo Portable Format) (%1)</translation>
    </message>
</context>
<context>
    <name>FileErrors</name>
    <message>
        <source>папка</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>именованный канал</source>
        <translation>named pipe</translation>
    </message>
    <message>
        <source>сокет</source>
        <translation>socket</translation>
    </message>
    <message>
        <source>символьное устройство</source>
        <translation>character device</translation>
    </message>
    <message>
        <source>блочное устройство</source>
        <translation>block device</translation>
    </message>
    <message>
        <source>особый файл</source>
        <translation>special file</translation>
    </message>
    <message>
        <source>Это папка, а не файл.</source>
        <translation>This is a folder, not a file.</translation>
    </message>
    <message>
        <source>Это не обычный файл, а %1.</source>
        <translation>This is not an ordinary file but a %1.</translation>
    </message>
    <message>
        <source>файл или папка не найдены</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>нет прав на чтение</source>
        <translation>no permission to read</translation>
    </message>
    <message>
        <source>файловая система доступна только для чтения</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>превышена дисковая квота</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>превышен допустимый размер файла</source>
        <translation>the file is larger than allowed</translation>
    </message>
    <message>
        <source>файл занят системой (например, на него смонтирован другой файл)</source>
        <translation>the file is in use by the system (another file may be mounted on it)</translation>
    </message>
    <message>
        <source>файл занят другой программой</source>
        <translation>the file is in use by another program</translation>
    </message>
    <message>
        <source>слишком длинное имя файла</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>часть пути не является папкой</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>слишком много символических ссылок в пути</source>
        <translation>too many symbolic links in the path</translation>
    </message>
    <message>
        <source>это папка</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода: возможно, диск повреждён или отключён</source>
        <translation>input/output error: the disk may be damaged or disconnected</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many files are open</translation>
    </message>
    <message>
        <source>не хватает памяти</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>причина неизвестна</source>
        <translation>the cause is unknown</translation>
    </message>
    <message>
        <source>системная ошибка %1 (%2)</source>
        <translation>system error %1 (%2)</translation>
    </message>
    <message>
        <source>нет прав на запись в папку «%1»</source>
        <translation>no permission to write to the folder “%1”</translation>
    </message>
    <message>
        <source>имя файла недопустимо в Windows</source>
        <translation>the file name is not allowed on Windows</translation>
    </message>
    <message>
        <source>системная ошибка %1</source>
        <translation>system error %1</translation>
    </message>
</context>
<context>
    <name>GameCodec</name>
    <message>
        <source>Неверное значение в файле: %1 = %2 (допустимо: %3).</source>
        <translation>Wrong value in the file: %1 = %2 (allowed: %3).</translation>
    </message>
    <message>
        <source>клетка (ряд %1, столбец %2)</source>
        <translation>square (row %1, column %2)</translation>
    </message>
    <message>
        <source>от %1 до %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>в этом столбце только %1 или пусто</source>
        <translation>only %1 or nothing in this column</translation>
    </message>
    <message>
        <source>Неверное поле в файле: %1 должен стоять ровно в одном ряду, а не в %2.</source>
        <translation>Wrong field in the file: %1 must stand in exactly one row, not in %2.</translation>
    </message>
    <message>
        <source>минуты</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>секунды</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>Неверное значение в файле: на часах %1:%2, а больше %3:00 не бывает.</source>
        <translation>Wrong value in the file: the clock shows %1:%2, but it never shows more than %3:00.</translation>
    </message>
    <message>
        <source>уровень</source>
        <translation>level</translation>
    </message>
    <message>
        <source>предложенная труба</source>
        <translation>offered piece</translation>
    </message>
    <message>
        <source>кран</source>
        <translation>the tap</translation>
    </message>
    <message>
        <source>бак</source>
        <translation>the tank</translation>
    </message>
    <message>
        <source>Файл слишком короткий: %1 байт вместо %2. Это не сохранённая игра или файл повреждён.</source>
        <translation>The file is too short: %1 bytes of %2. It is not a saved game, or it is damaged.</translation>
    </message>
</context>
<context>
    <name>HelpBox</name>
    <message>
        <source>Как играть</source>
        <translation>How to Play</translation>
    </message>
    <message>
        <source>новая игра</source>
        <translation>new game</translation>
    </message>
    <message>
        <source>пуск воды</source>
        <translation>release the water</translation>
    </message>
    <message>
        <source>пауза и продолжение игры</source>
        <translation>pause the game, or go on</translation>
    </message>
    <message>
        <source>открыть и сохранить игру</source>
        <translation>open or save a game</translation>
    </message>
    <message>
        <source>эта страница</source>
        <translation>this page</translation>
    </message>
    <message>
        <source>выход</source>
        <translation>quit</translation>
    </message>
    <message>
        <source>Проведите воду от крана слева к баку справа, пока идёт время.</source>
        <translation>Lead the water from the tap on the left to the tank on the right before time runs out.</translation>
    </message>
    <message>
        <source>Над полем показана следующая труба. Перетащите её мышью на любую клетку между краном и баком: она ляжет туда, заменив прежнюю. С клавиатуры стрелки двигают рамку по полю, а пробел или Enter кладут трубу под неё.</source>
        <translation>The next piece is shown above the field. Drag it with the mouse onto any square between the tap and the tank; it replaces whatever lay there. With the keyboard, the arrow keys move a frame over the field, and Space or Enter lays the piece under it.</translation>
    </message>
    <message>
        <source>Когда путь готов, нажмите «Пуск воды»; на 0:00 вода пойдёт сама. Дошла до бака — уровень пройден, и часы следующего идут быстрее; не дошла — игра проиграна.</source>
        <translation>When the way is ready, press “Release water”; at 0:00 the water starts by itself. If it reaches the tank, you win the level and the next one’s clock runs faster; if not, the game is lost.</translation>
    </message>
    <message>
        <source>Клавиши:</source>
        <translation>Keys:</translation>
    </message>
</context>
<context>
    <name>NameBox</name>
    <message>
        <source>Новый рекорд</source>
        <translation>New Record</translation>
    </message>
    <message>
        <source>Ваш результат вошёл в десятку лучших.
Введите своё имя:</source>
        <translation>Your result is among the ten best.
Enter your name:</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>Файл повреждён, и отложить его в сторону не удалось; он оставлен как есть.</source>
        <translation>The file is damaged and could not be set aside; it is left as it is.</translation>
    </message>
    <message>
        <source>Файл занят другой запущенной игрой.</source>
        <translation>The file is in use by another running game.</translation>
    </message>
    <message>
        <source>Файл записан более новой версией игры; эта версия его не меняет.</source>
        <translation>The file was written by a newer version of the game; this version leaves it unchanged.</translation>
    </message>
</context>
<context>
    <name>RecordsDialog</name>
    <message>
        <source>Рекорды</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Десять лучших результатов</source>
        <translation>The ten best results</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Дата и время</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Таблицу нельзя изменить: её файл записан более новой версией игры.</source>
        <translation>The table cannot be changed: its file was written by a newer version of the game.</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Сыграно игр: %1. Пройдено уровней: %2.</source>
        <translation>Games played: %1. Levels won: %2.</translation>
    </message>
    <message>
        <source>Рекордов пока нет.</source>
        <translation>No records yet.</translation>
    </message>
    <message>
        <source>Очистить таблицу рекордов? Результаты и итоги будут удалены.</source>
        <translation>Clear the records? The results and the totals will be deleted.</translation>
    </message>
</context>
<context>
    <name>Rounds</name>
    <message>
        <source>Вы правильно соединили трубы.
Вы выйграли.
Следующий уровень.</source>
        <translation>You connected the pipes.
You won!
On to the next level.</translation>
    </message>
    <message>
        <source>Вода не нашла путь.
Вы проиграли</source>
        <translation>The water found no way through.
You lost.</translation>
    </message>
</context>
<context>
    <name>SquareNames</name>
    <message>
        <source>горизонтальная труба</source>
        <translation>horizontal pipe</translation>
    </message>
    <message>
        <source>вертикальная труба</source>
        <translation>vertical pipe</translation>
    </message>
    <message>
        <source>колено слева и сверху</source>
        <translation>bend from left to top</translation>
    </message>
    <message>
        <source>колено слева и снизу</source>
        <translation>bend from left to bottom</translation>
    </message>
    <message>
        <source>колено сверху и справа</source>
        <translation>bend from top to right</translation>
    </message>
    <message>
        <source>колено справа и снизу</source>
        <translation>bend from right to bottom</translation>
    </message>
    <message>
        <source>кран</source>
        <translation>tap</translation>
    </message>
    <message>
        <source>бак</source>
        <translation>tank</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>Ряд %1, столбец %2: %3</source>
        <translation>Row %1, column %2: %3</translation>
    </message>
    <message>
        <source>, с водой</source>
        <translation>, with water</translation>
    </message>
    <message>
        <source>Следующей трубы нет</source>
        <translation>No next piece</translation>
    </message>
    <message>
        <source>Следующая труба: %1</source>
        <translation>Next piece: %1</translation>
    </message>
    <message>
        <source>Время %1</source>
        <translation>Time %1</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Игра &quot;%1&quot;</source>
        <translation>The game “%1”</translation>
    </message>
    <message>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Головоломка с трубами</source>
        <translation>A puzzle of pipes</translation>
    </message>
    <message>
        <source>Проведите воду от крана к баку</source>
        <translation>Lead the water from tap to tank</translation>
    </message>
    <message>
        <source>на время</source>
        <translation>against the clock</translation>
    </message>
    <message>
        <source>Программа и рисунки:</source>
        <translation>Program and pictures:</translation>
    </message>
    <message>
        <source>разработчики Rilvo</source>
        <translation>the Rilvo developers</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TMains</name>
    <message>
        <source>Новая игра</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>Проигрыш</source>
        <translation>Game lost</translation>
    </message>
    <message>
        <source>Пуск воды</source>
        <translation>Release water</translation>
    </message>
    <message>
        <source>Следующий уровень</source>
        <translation>Next level</translation>
    </message>
    <message>
        <source>&amp;Открыть</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Сохранить &amp;как...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Новая</source>
        <translation>New</translation>
    </message>
    <message>
        <source>?</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Как играть</source>
        <translation>How to Play</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>минуты</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>секунды</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>игра Rilvo</source>
        <translation>Rilvo</translation>
    </message>
    <message>
        <source>Игра продолжается, %1</source>
        <translation>Game resumed, %1 left</translation>
    </message>
    <message>
        <source>Не удалось открыть игру из файла «%1».
%2</source>
        <translation>The game could not be opened from the file “%1”.
%2</translation>
    </message>
    <message>
        <source>Не удалось сохранить игру в файл «%1».
%2</source>
        <translation>The game could not be saved to the file “%1”.
%2</translation>
    </message>
    <message>
        <source>Рекорды</source>
        <translation>Records</translation>
    </message>
</context>
<context>
    <name>WindowRecords</name>
    <message>
        <source>Файл таблицы рекордов «%1» повреждён. Всё, что удалось из него прочесть, сохранено, а сам файл переименован в «%2».</source>
        <translation>The records file “%1” is damaged. Everything that could be read from it is kept, and the file itself is renamed to “%2”.</translation>
    </message>
    <message>
        <source>Не удалось записать таблицу рекордов в файл «%1».
%2</source>
        <translation>The records could not be written to the file “%1”.
%2</translation>
    </message>
    <message>
        <source>Не удалось прочесть таблицу рекордов из файла «%1».
%2</source>
        <translation>The records could not be read from the file “%1”.
%2</translation>
    </message>
</context>
</TS>
