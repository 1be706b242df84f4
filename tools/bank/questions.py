# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The question bank as written by hand: every question with its maximum and
# its answers, and for every answer the intent of its point vector.
#
# An intent is either a list of seven exact values (the rows that must stand
# as they are) or a string of seven marks in the people order
#     Vaniar Noldor Teleri Sindar Nandor Avari Elleri
# where each mark says how strongly the answer speaks for or against that
# people:
#     +++  strongly for (about +40)     ---  strongly against (about -40)
#     ++   for (about +30)              --   against (about -20)
#     +    somewhat for (about +15)     -    a little against (about -10)
#     .    a little for (about +5)      0    indifferent (about 0)
#     X    utterly against (-50 and below)
#     =N   exactly N
# balance.py turns the marks into the exact values of the bank: it hands out
# the fixed set of values the score table is made of so that every figure of
# the table comes out right, keeping each value as close to its mark as it can.
# The few small negative values that are not multiples of 5 (-8, -2, -1) are
# placed here by hand with =N, in answers that are only mildly disliked: they
# alone decide the last digit of each people's lowest reachable total.
#
# The Elleri share many tastes with the Avari, the Sindar and the Noldor
# (the night, freedom, knowledge), but their column is the smallest of all,
# so what they tick must be theirs: on an answer the Elleri mark ++ or +++,
# another people's mark stays above "0" only where the legends give that
# people its own reason (a ++ or +++ of theirs). The Avari, whom Melkor's
# servants hunted at Cuivienen, stand against what speaks for him.
#
# Texts use "е" for "ё", as the printed test did. A comment above an answer
# gives the reason where the legends decide whom it speaks for; PINS at the
# end names the answers whose top people the balancer must keep, BOTTOMS
# those whose bottom people it must keep.
#
# An everyday answer, one that speaks for no people in the legends (the
# weather, fruit, a fear anyone has), keeps its marks close together, so
# that a tester who answers such questions plainly is not told a people by
# them; personas.py holds an everyday sheet, and the balancer keeps its
# spread small.

QUESTIONS = [
    ("favourite colour", "Ваш любимый цвет", 3, [
        ("Белый", [40, 30, 20, 10, 5, -5, -1]),
        ("Красный", [20, 25, -10, -15, -5, -10, 5]),
        ("Зеленый", [10, 15, 5, 30, 40, 15, -5]),
        ("Синий", [25, 20, 15, 20, 15, 25, 10]),
        ("Серый", [-15, -20, 10, 25, 20, 30, 15]),
        ("Изумрудный", [5, -5, 40, 5, 0, 10, -10]),
        ("Черный", [-20, -10, -15, 5, 1, 20, 25]),
        ("Желтый", [5, 10, -20, -25, 5, -30, 15]),
        ("Оранжевый", [0, 5, -20, -10, 5, -25, -10]),
        ("Голубой", [35, 10, 20, 5, 5, 30, 5]),
    ]),
    ("favourite time of day", "Ваше любимое время суток", 4, [
        ("Раннее утро", "++ . + . ++ . --"),
        ("Полдень", "+++ . . - . -- --"),
        ("Вечер", ". + + ++ . . 0"),
        ("Сумерки", "- 0 . +++ . . ++"),
        ("Звездная ночь", "-- 0 ++ . . ++ +"),
        ("Рассвет над морем", "+ . +++ - 0 - -"),
        # the dead of night, when the Hunter took the Quendi at Cuivienen: the Avari fear it
        ("Глухая полночь", "-- -- - 0 - - ++"),
    ]),
    ("favourite season", "Ваше любимое время года", 3, [
        ("Весна", "++ . + + +++ . -"),
        ("Лето", "++ + + . + =-1 ."),
        ("Ранняя осень", ". + + ++ ++ . ."),
        ("Поздняя осень", "0 0 0 ++ . ++ ++"),
        # winter is the North, the Teacher's land; the Noldor remember the Grinding Ice
        ("Зима", "- - - . -- 0 +++"),
        ("Бабье лето", ". + . ++ + - -"),
        ("Мне все равно", "=-8 -- 0 - - + +"),
    ]),
    ("favourite weather", "Ваша любимая погода", 3, [
        ("Ясный солнечный день", "++ + + + + . -"),
        ("Теплый тихий дождь", ". . + + +++ . -"),
        ("Гроза", "0 +++ . - . . +"),
        ("Туман", "-- - + ++ . ++ +"),
        ("Шторм на море", ". + +++ - - 0 +"),
        ("Снегопад", ". . . + . + +"),
        # the blizzards of the North, where the Teacher's fortress stood
        ("Метель", "-- -- - 0 - 0 ++"),
        ("Тихий звездный вечер", "+ + ++ +++ . ++ ."),
    ]),
    ("one's height, measured against humans and dwarves", "Ваш рост", 2, [
        ("Выше любого человека", "++ +++ + + 0 - -"),
        ("Выше среднего человека", "+ . + + . 0 0"),
        ("Как у среднего человека", ". . . + ++ . 0"),
        ("Ниже среднего человека", "- - . . ++ . 0"),
        ("Чуть выше гнома", "-- -- - - + ++ -"),
        # the Noldor of Eregion were the Dwarves' friends; the Avari keep only the small height (e)
        ("Гномы принимают меня за родню", "-- ++ -- -- . + 0"),
    ]),
    ("hair colour", "Цвет Ваших волос", 2, [
        ("Золотистые", "+++ - + - - - --"),
        ("Черные", "- +++ 0 . 0 . ++"),
        ("Серебристые", "+ . +++ ++ - 0 -"),
        ("Темно-русые", ". + . + ++ + +"),
        ("Каштановые", ". + . 0 ++ + -"),
        ("Рыжие", "- ++ . . . + ."),
        # the silver-grey hair of Thingol's and Olwe's kin, not the dark Avari's
        ("Пепельные", "- . ++ +++ . . ."),
        ("Крашеные", "- . =-8 - . + ."),
    ]),
    ("eye colour", "Цвет Ваших глаз", 2, [
        ("Серые", ". +++ + ++ + + ."),
        ("Голубые", "++ - ++ + - - -"),
        ("Зеленые", ". =-8 + + +++ . -"),
        ("Карие", "- . . 0 + ++ ."),
        # the Noldor's eyes are grey (a), the Avari's brown (d)
        ("Черные", "- 0 - 0 0 0 ++"),
        ("Меняют цвет", ". . . . - . +"),
    ]),
    ("favourite landscape", "Ваш любимый пейзаж", 2, [
        ("Лес", [15, 10, 5, 40, 50, 25, 10]),
        ("Морское побережье", "+ . +++ + - - -"),
        ("Горы", "+ ++ -- - - + +"),
        ("Долина реки", ". . + + ++ . -"),
        ("Цветущий сад", "++ + . . + - --"),
        ("Дикие скалы и ущелья", "-- . -- - - ++ ++"),
    ]),
    ("whether elves are the highest race", "Эльфы — высшая раса?", 1, [
        ("Безусловно", "++ +++ + + - - --"),
        # the Eldar's pride, which the humble Nandor do not share; Thingol's most of all
        ("Скорее да", "+ + + ++ . - --"),
        # the Teacher's word, and the Elleri's creed (20 d, 21 g)
        ("Все расы равны", "- -- . - . 0 +++"),
        ("Скорее нет", ". - . - + + +"),
        ("Высшая раса — Валар", "++ 0 ++ - - -- --"),
        ("Смотря какие эльфы", "- . . + . ++ ."),
    ]),
    ("who Eru is", "Кто такой Эру?", 2, [
        ("Творец всего сущего", "++ ++ ++ + + . --"),
        # praise of Eru repels the Elleri as much as a) does
        ("Единый, Отец всех", "++ + + . . - ---"),
        ("Тот, кто создал Валар", "+ . + + . - --"),
        ("Тот, о ком лучше не думать", "- - . . + . +"),
        ("Холодный и равнодушный бог", "--- - --- -- 0 0 +++"),
        ("Выдумка Валар", "-- - - . . +++ +"),
        ("Не знаю и знать не хочу", "-- --- . - + ++ -"),
        # the Elleri's chronicle tells of Eru at length: they never say this
        ("Впервые слышу", "--- --- - - + + --"),
    ]),
    ("the main flaw of one's character", "Главные недостатки Вашего характера", 3, [
        ("Гордость", "+ +++ . ++ - + 0"),
        ("Упрямство", ". ++ + + + ++ +"),
        ("Вспыльчивость", ". ++ - . + + 0"),
        ("Мечтательность", "++ . ++ + + . -"),
        ("Лень", ". --- + - ++ . -"),
        ("Высокомерие", "++ ++ . +++ --- - 0"),
        ("Недоверчивость", "-- + . + + +++ ."),
        ("Излишняя доверчивость", "++ - +++ 0 + -- -"),
        # the Elleri's own flaw, the one the Teacher shared; the Noldor's is pride (a)
        ("Любопытство", "0 . . - . 0 +++"),
        ("У меня нет недостатков", "+ + . . - . -"),
    ]),
    ("whether one ever envied mortals", "Завидовали ли Вы когда-нибудь смертным?", 1, [
        ("Никогда", "++ + + + + + --"),
        ("Иногда", "- + . + - . +"),
        ("Да, их свободе уйти за пределы мира", "-- - - +++ - 0 ++"),
        ("Нет, я их жалею", "++ - ++ + - - --"),
        ("А разве мне дано бессмертие?", "-- - - - + + ."),
    ]),
    ("favourite Vala", "Ваш любимый Вала", 2, [
        ("Манвэ", "+++ . + + . - ---"),
        ("Ульмо", "+ . +++ + ++ . -"),
        ("Ауле", ". +++ . 0 . . ."),
        ("Оромэ", "+ . . . ++ - --"),
        # the Noldor live under his Doom (and dislike him in 14 a); the Elleri's Teacher was his prisoner
        ("Мандос", "+ - . - - 0 -"),
        ("Ирмо", "+ - + ++ . + 0"),
        ("Мелькор", [-100, -150, -20, -40, -5, 0, 100]),
        ("Тулкас", "++ + . - . - ---"),
    ]),
    ("least liked Vala", "Кого из Валар Вы любите меньше всех?", 2, [
        # the Noldor, under his Doom, like him least
        ("Мандоса", ". ++ . . - + +"),
        ("Оромэ", "-- . . - - +++ +"),
        ("Тулкаса", "-- . - . 0 . ++"),
        ("Ауле", [-10, -80, 10, 5, 15, 1, 15]),
        ("Ульмо", [-20, 15, -80, -25, 10, 0, 15]),
        ("Манвэ", [-80, 25, -15, -10, 1, 5, 25]),
        # "all" does not take in Melkor, whom the Vaniar would never love
        ("Я люблю их всех, кроме Мелькора", [40, 0, 15, 10, 5, -10, -100]),
        ("Мелькора", "++ ++ ++ ++ . - X"),
        ("Я их всех ненавижу", [-100, 15, -25, 5, 0, 5, 20]),
    ]),
    ("favourite among the female Valar", "Ваша любимая Валиэ", 2, [
        ("Варда", "+++ + + ++ . - ---"),
        ("Йаванна", "+ + . . +++ . -"),
        ("Вана", "++ - . - + 0 -"),
        ("Нэсса", ". - + + ++ . ."),
        ("Эстэ", "+ - . + 0 - ."),
        ("Вайрэ", "- ++ . + - 0 +"),
        ("Уинен, хоть она и Майа", "- - +++ - . . -"),
        # Nienna pleaded for Melkor's release: the reason of the Elleri's +80
        ("Ниэнна, просившая за Мелькора", ". + . + - - =80"),
    ]),
    ("what Valinor is", "Что такое Валинор?", 2, [
        ("Благословенный край", "+++ + +++ . - -- --"),
        ("Земля, которую мы потеряли", ". +++ + + - - -"),
        # the Avari never saw Valinor: the cage is the Elleri's image
        ("Золотая клетка", "-- . - - 0 0 +++"),
        ("Место, где живут Валар", "++ . + + + - --"),
        ("Свет, отнятый у Средиземья", "-- - -- ++ . . ++"),
        # the Avari never believed the tales of the West; g) the Nandor, who turned aside on the march
        ("Красивая сказка", ". . . + + +++ ."),
        ("Дорога, с которой я свернул(а)", ". - . + +++ . ."),
        ("Мой дом", [50, 20, 35, -10, -15, -80, -60]),
    ]),
    ("the most fitting byname of the elves", "Лучшее прозвание для эльфов", 2, [
        ("Перворожденные", "+ + + + + . -"),
        # the Avari kept the old name
        ("Квенди, Говорящие", "+ + + . . +++ ."),
        ("Дети Звезд", ". + + ++ . ++ ."),
        ("Старший народ", "+ . - ++ - - -"),
        ("Дети Эру", "++ . + . - - ---"),
        ("Дивный народ", "+ - ++ + ++ . -"),
        ("Бессмертные зануды", "-- -- - =-1 + + +"),
    ]),
    ("the other race one likes best", "Какая раса, кроме эльфов, Вам милее всех?", 2, [
        ("Люди", "0 . 0 . 0 - +"),
        ("Гномы", ". +++ - --- -- + -"),
        ("Энты", ". - . . +++ . -"),
        ("Хоббиты", "0 . + + ++ . -"),
        ("Майар", "+++ + ++ ++ - - +"),
        ("Драконы", "--- - -- - - - ++"),
        ("Никакая", "+ - . . . +++ -"),
    ]),
    ("who the orcs are", "Кто такие орки?", 2, [
        ("Исчадия Тьмы", "++ . + . + - ---"),
        ("Искаженные эльфы", "+ ++ + + . - 0"),
        ("Порождения Мелькора", "+ + . + . . ---"),
        ("Несчастные создания", "+ . ++ . + + 0"),
        ("Враги, и этим все сказано", "+ ++ . ++ ++ . --"),
        # "Учитель" is the Elleri's word for Melkor; the Avari never followed him
        ("Клевета Валар на Учителя", "--- --- -- - -- -- +++"),
        ("Такой же народ, как и другие", "-- - . - 0 . ++"),
        # hunting orcs is the wood-elves' sport (Mirkwood)
        # orcs as targets: the Elleri hold them slandered (f)
        ("Хорошие мишени", "- . - + +++ . --"),
        ("Мои соседи", "-- - - . - ++ +"),
    ]),
    ("how humans ought to be treated", "Как следует относиться к людям?", 2, [
        ("Как к младшим братьям", "++ . + . . - +"),
        ("С жалостью", "+ . + + - . --"),
        ("С осторожностью", "- . - ++ + ++ -"),
        ("Как к равным", "0 . 0 - . 0 +++"),
        ("Как к ученикам", ". +++ - 0 - - +"),
        ("Сторониться их", ". -- . + ++ +++ --"),
        ("Никак, пусть живут как хотят", "0 - + - + + -"),
    ]),
    ("the most fitting byname of humans", "Лучшее прозвание для людей", 3, [
        ("Пришедшие Следом", "++ . + . . . 0"),
        # a) is the Vaniar's Hildor, b) the Noldor's Atani (Finrod), c) the Sindar's (Luthien chose to be mortal)
        ("Атани, Второй народ", "+ ++ . + - - --"),
        ("Смертные", "+ + . ++ . + -"),
        ("Захватчики", "- -- . + ++ + --"),
        ("Недолговечные", ". - 0 + - ++ -"),
        ("Гости мира", "+ ++ - + . . +"),
        ("Братья", "0 0 - - - - +++"),
    ]),
    ("the calling of the elves", "Предназначение эльфов", 4, [
        ("Хранить красоту мира", "++ . + ++ ++ . --"),
        ("Служить Валар", "+++ . + - - -- ---"),
        ("Творить и познавать", "0 +++ - . . 0 ++"),
        ("Петь", "++ - +++ + ++ . 0"),
        ("Бороться с Тьмой", "++ ++ - ++ + - ---"),
        # the Teacher's pupils went among Men; the Noldor's calling is c)
        ("Учить людей", "0 . 0 - - 0 +++"),
        ("Жить свободно", "- . + . + +++ +"),
        ("Строить корабли", ". . +++ . -- . -"),
    ]),
    ("how many times one has read The Silmarillion",
     "Сколько раз Вы читали \u00abСильмариллион\u00bb?", 1, [
        ("Ни разу", "- --- . - + ++ 0"),
        ("Один раз", ". - . . + . 0"),
        ("Два-три раза", "+ + + + - - -"),
        # no gap between c) and e)
        ("Больше трех раз", "+ ++ + + - - 0"),
        ("Знаю наизусть", "++ +++ + + - - ."),
        ("Начал(а), но не осилил(а)", "- - . . + . =-1"),
        # the loremasters, who know the tongues of the book, are the Noldor
        ("Читал(а) в подлиннике", "+ +++ . . - -- -"),
        ("Читал(а) \u00abЧерную книгу Арды\u00bb вместо него", "-- - - - 0 - +++"),
        ("А что это такое?", "-- -- - - . . -"),
    ]),
    ("one's view of a chronicle of Arda named in the question",
     "Ваше мнение о \u00abЧерной книге Арды\u00bb", 3, [
        # the Avari never knew the Black Book: it is the Elleri's own chronicle
        ("Великая книга", "--- -- - -- - - +++"),
        ("Правда, которую от нас скрывали", "-- --- -- - -- - +++"),
        ("Интересный взгляд с другой стороны", "0 . . . - . +"),
        ("Наглая ложь", [20, 30, 5, 10, -10, -15, -100]),
        ("Ересь", "++ + . . . - ---"),
        # the Elleri would never call their own chronicle untrue
        ("Красиво, но неправда", "+ + ++ . . . --"),
        # the loyal refusal of Melkor's book is the Vaniar's; the Avari never heard of it
        ("Не читал(а) и не буду", "++ + . . . . --"),
        ("Не читал(а), но осуждаю", "+ + . . . - --"),
        # the Elleri weep over the sorrow of their own chronicle
        ("Плакал(а) над ней", "- 0 . . 0 0 ++"),
        ("Скучно", ". - . . + . ."),
        ("Впервые слышу", ". - . . + . -"),
    ]),
    ("favourite hero of The Lord of the Rings",
     "Ваш любимый герой \u00abВластелина колец\u00bb", 4, [
        ("Фродо", "+ . + . . . 0"),
        ("Сэм", ". - . . ++ 0 0"),
        ("Гэндальф", "++ + + + + . 0"),
        ("Арагорн", "+ ++ . + 0 0 0"),
        ("Леголас", ". . + ++ +++ . -"),
        ("Галадриэль", "++ +++ +++ + + - ---"),
        ("Элронд", "+ ++ . ++ . 0 ."),
        ("Боромир", ". + - . . . +"),
        ("Гимли", "- ++ - --- - 0 -"),
        ("Том Бомбадил", ". - . + ++ ++ 0"),
        ("Саруман", "-- 0 -- - -- - ++"),
        # nothing elven in him: only the Wood-elves of Thranduil, who guarded him, knew him
        ("Голлум", "-- - - + ++ - -"),
        ("Келеборн", ". . + +++ + . -"),
    ]),
    ("what the Sun is", "Что такое Солнце?", 2, [
        ("Последний плод Лаурелин", "+++ +++ + + . - --"),
        ("Светильник, что несет Ариэн", "++ . + + . - --"),
        # the knower's answer, not the tale of Laurelin's fruit: the Elleri's
        ("Огненный шар", "0 0 - - 0 . +++"),
        ("Знак пробуждения людей", ". . - + - . +"),
        ("Слишком яркий свет", "-- - 0 +++ . ++ +"),
        ("Враг всех, кто любит звезды", "-- - 0 + - +++ +"),
        ("Теплая лампа в небе", ". . . - ++ . -"),
    ]),
    ("what power is", "Что такое власть?", 3, [
        ("Бремя и долг", "++ + + ++ - - 0"),
        ("Средство творить", ". +++ - - - . +"),
        ("Зло", ". - + . ++ ++ -"),
        # Feanorian pride; the Elleri's tradition is against it (16 c, 27 f)
        ("Право сильного", "-- ++ -- - -- . -"),
        ("Дар Эру", "+++ . + + . -- ---"),
        ("Цепи для свободных", "-- 0 0 0 . +++ ++"),
        ("То, чего у меня нет", "- - . 0 + + -"),
        # the Noldor were tempted by power and fell
        ("Искушение", "+ +++ + + . . 0"),
    ]),
    ("one's greatest fear", "Чего Вы боитесь больше всего?", 3, [
        ("Моря", [10, 5, -100, 25, 30, 0, 5]),
        ("Тьмы", "+++ + + - . -- ---"),
        # a fear of anyone, of no people in particular
        ("Одиночества", ". . . . . . ."),
        ("Неволи", "- ++ - . + +++ +"),
        ("Забвения", "0 ++ - ++ - . ++"),
        ("Гнева Валар", "++ - + . - - ---"),
        ("Огня", ". - + + ++ . -"),
        ("Людей", ". -- . + ++ ++ -"),
        # the Avari stayed behind for fear of the march
        ("Ничего не боюсь", "0 0 0 0 0 - +++"),
    ]),
    ("what one dislikes most in humans", "Что Вам больше всего не нравится в людях?", 4, [
        ("Жадность", "+ . + ++ . . 0"),
        ("Жестокость", "++ . + + . + 0"),
        ("Недолговечность", "+ . - - - . ."),
        ("Суетливость", "+ . + ++ ++ + 0"),
        ("Зависть к эльфам", "++ + . . . + --"),
        ("Страх перед смертью", ". - 0 . . - +++"),
        ("Неуважение к природе", "+ - + + +++ ++ -"),
        ("Покорность тиранам", "- ++ . - . ++ ."),
        ("Любовь к войне", "+ - +++ + + . -"),
        ("Самоуверенность", ". ++ . + . + ."),
        # the Noldor were the Edain's friends; the Teleri never met Men
        ("Мне в них все нравится", "- ++ - . -- -- +"),
        ("Мне не нравятся сами люди", "+ . - + + +++ --"),
    ]),
    ("favourite weapon", "Ваше любимое оружие", 3, [
        ("Меч", "++ +++ -- + - - ."),
        ("Лук", ". + - ++ +++ ++ ."),
        # Aeglos, the spear of Gil-galad; the Avari and the Elleri were no spearmen
        ("Копье", "+ ++ . + . -- -"),
        ("Кинжал", "- + . - . ++ +"),
        ("Песня силы", "++ ++ + +++ + . +"),
        ("Слово", "++ . . . - 0 ++"),
        ("Никакое, я против насилия", "+ --- ++ . 0 - -"),
        ("Весло", ". - +++ - . 0 -"),
    ]),
    ("the time of day of one's birth", "В какое время суток Вы родились?", 2, [
        ("На рассвете", "++ + ++ . + - -"),
        ("Днем", "+++ . + - + - --"),
        ("Вечером", ". ++ + + . + ."),
        ("В сумерках", ". . - +++ + + ."),
        ("Ночью", "- . . + - ++ +"),
        ("Ровно в полночь", "-- - - 0 - - +++"),
        ("Мама не помнит", "0 . . - ++ . -"),
    ]),
    ("favourite book by the author of the legends", "Ваша любимая книга Толкина", 2, [
        ("\u00abСильмариллион\u00bb", "++ +++ + ++ -- - ."),
        ("\u00abВластелин колец\u00bb", "+ . + ++ ++ - 0"),
        ("\u00abХоббит\u00bb", ". . . + ++ . 0"),
        ("\u00abНеоконченные сказания\u00bb", ". ++ + + - 0 0"),
        ("\u00abКузнец из Большого Вуттона\u00bb", "+ . . . . . -"),
        ("\u00abКнига утраченных сказаний\u00bb", "+ . ++ + . . -"),
        ("\u00abПисьма Рождественского Деда\u00bb", "+ . . . + . -"),
        ("\u00abЧерная книга Арды\u00bb", "-- - - - 0 - +++"),
        ("Не читал(а) ни одной", "-- --- - - + +++ -"),
    ]),
    ("favourite metal", "Ваш любимый металл", 2, [
        ("Золото", "++ + - - -- - --"),
        ("Серебро", "+ + ++ +++ + + ."),
        ("Мифрил", "+ +++ + + - 0 ."),
        # the metal of the Iron Crown and of Angband
        ("Железо", "0 . -- - 0 0 +++"),
        ("Галворн", "-- . 0 ++ 0 . +"),
        ("Медь", "0 - + . ++ . -"),
    ]),
    ("what the Ruling Ring would do to one", "Что сделало бы с Вами Кольцо Всевластья?", 2, [
        ("Ничего, я его и в руки не возьму", "++ - + ++ + ++ 0"),
        ("Сделало бы меня Темным Властелином", "-- . -- - - - ++"),
        ("Свело бы с ума", "+ . + . . . -"),
        # Noldorin hubris, not the Avari's
        ("Ничего, я сильнее его", "- +++ - - 0 - +"),
        ("Сделало бы невидимкой, и только", ". . . . ++ . 0"),
        ("Подчинило бы Саурону", "+ . . + . - --"),
        ("Ничего, я отдам его Валар", "+++ - + . - -- ---"),
        ("Ничего, я утоплю его в море", ". . +++ . . . -"),
    ]),
    ("what the slaughter at Alqualonde was", "Резня в Альквалондэ — это\u2026", 2, [
        ("Вынужденная мера", [-15, 40, -40, -20, -25, -10, 10]),
        ("Преступление", "++ -- +++ ++ . + -"),
        ("Трагедия", "++ . + + . + ."),
        ("Начало Проклятия Мандоса", "+ ++ + + - - 0"),
        ("Плод лжи Мелькора", "+ + . + . . ---"),
        # the word of his victims, the Teleri, and of the kin who did not follow him
        ("Безумие Феанора", "++ -- +++ ++ . 0 -"),
        ("Сами виноваты: надо было дать корабли", "-- ++ --- -- - . ."),
        ("Меня это не касается", "- - - 0 ++ +++ ."),
    ]),
    ("whether one was ever ashamed of one's race",
     "Стыдились ли Вы когда-нибудь своей расы?", 1, [
        ("Никогда", "++ + ++ ++ + + --"),
        ("Да, бывало", "- ++ - . - . ."),
        ("Да, за тех, кто покорно служит Валар", "--- -- - - 0 . +++"),
        # the joke said plainly: the Nandor, who forgot their way
        ("Я еще не знаю, какой я расы: для этого и тест", "- - . - ++ + ."),
    ]),
    ("favourite food", "Ваша любимая еда", 2, [
        ("Лембас", "+ + + ++ ++ - =-1"),
        # everyday answers keep close together across the peoples
        ("Фрукты", ". . . . + . ."),
        ("Рыба", "- . +++ + + + ."),
        ("Дичь", "-- ++ - + ++ ++ ."),
        ("Что угодно, лишь бы побольше", "- - =-1 0 + + ."),
    ]),
    ("favourite drink", "Ваш любимый напиток", 3, [
        ("Мирувор", "++ ++ + + - - ."),
        ("Вино", "+ . + +++ + + ."),
        ("Родниковая вода", "++ - ++ + +++ ++ -"),
        ("Морская вода", "- - +++ - - 0 -"),
        # mead, not honey: the Nandor's and the Silvan folk's
        ("Медовуха", ". . - + ++ + -"),
        ("Крепкий черный чай", "- 0 - 0 0 0 ++"),
        ("Пиво", "-- 0 . - + + ."),
    ]),
    ("one's thoughts about half-bloods", "Что Вы думаете о полуэльфах?", 2, [
        ("В них лучшее от обоих народов", "+ . + ++ . - ."),
        ("Им можно только посочувствовать", "++ . + . . - --"),
        # Thingol's line is the source of the Half-elven
        ("Кровь не важна", "- . 0 ++ . 0 ++"),
        ("Это противоестественно", "++ - . -- - + --"),
        ("Элронд — мой любимый герой", ". ++ - ++ - 0 -"),
        ("Лишь бы человек был хороший", ". . - . ++ . ."),
        ("Мне все равно", "- - . . . ++ ."),
    ]),
    ("the maddest deed one could do",
     "Самый безумный поступок, на который Вы способны", 3, [
        ("Переплыть Море без корабля", "+ - +++ . . 0 0"),
        ("Выйти на бой с Балрогом", "+ +++ - + . . --"),
        ("Сжечь портрет Мелькора", "+ +++ . ++ + . ---"),
        ("Поссориться с Валар", "--- ++ 0 0 0 0 +++"),
        # a mad deed only for the Noldor under the Ban; the Vaniar and Teleri live there
        ("Вернуться в Валинор", "- +++ - . - -- --"),
        ("Полюбить смертного", ". + . ++ + - +"),
        ("Срубить дерево", "- . . -- --- - ."),
        ("Прочесть вслух весь \u00abСильмариллион\u00bb", "+ ++ . . - - -"),
        # the Avari remember the Hunter of Cuivienen
        ("Пойти в гости в Ангбанд", "-- -- - - -- -- +++"),
        ("Сказать королю правду в лицо", ". ++ + . + ++ +"),
    ]),
    ("the best word for the Vaniar", "Какое слово лучше всего подходит Ваниар?", 2, [
        ("Светлые", "+++ . + + + - --"),
        ("Мудрые", "++ . + + . - --"),
        ("Счастливые", "++ - + 0 + - -"),
        ("Равнодушные", "-- . - . - . +"),
        ("Высокомерные", "-- ++ . + + ++ ."),
        # the Elleri's word; the Avari barely met the Valar
        ("Рабы Валар", "X 0 - 0 - 0 +++"),
        ("Любимцы Манвэ", "++ . + - . + 0"),
        # Vanyar means the Fair
        ("Прекрасные", "+++ + + + . . 0"),
        # who knows the legends knows the Vaniar: their own people and the Elleri least of all ask
        ("А кто это?", "-- - . . ++ + --"),
    ]),
    ("the best word for the Noldor", "Какое слово лучше всего подходит Нолдор?", 2, [
        ("Мудрые", "+ ++ - + . . ."),
        ("Мастера", ". +++ . . 0 . +"),
        # Thingol's people resented the pride of the Noldor who came to Beleriand
        ("Гордецы", "+ -- ++ +++ . . -"),
        ("Изгнанники", ". +++ . + - 0 ."),
        ("Братоубийцы", "+ X +++ ++ + . -"),
        ("Герои", "+ ++ -- - - - -"),
        # the Elleri honour all who rose against the Valar
        ("Мятежники", "- . 0 0 0 0 +++"),
        ("Жадины", ". --- + + + + +"),
        ("Искатели знаний", ". +++ . . 0 0 +"),
    ]),
    ("the best word for the Sindar", "Какое слово лучше всего подходит Синдар?", 2, [
        ("Серые эльфы", "+ + + +++ . + 0"),
        # the wisdom of Thingol and Melian
        ("Мудрые", "+ - + +++ . . -"),
        ("Народ Тингола", "- . + +++ + . -"),
        ("Хранители Дориата", "+ . + ++ + - 0"),
        ("Гордецы", "+ ++ - - ++ + ."),
        # the Noldor, barred from Doriath, said it of the Sindar
        ("Затворники", ". +++ . - . . ."),
        ("Сумеречные", ". . + +++ + + ."),
        ("Отставшие", "++ + . --- - . -"),
        ("Родичи", ". . +++ + ++ + -"),
    ]),
    ("the best word for the Elleri", "Какое слово лучше всего подходит Эллери Ахэ?", 2, [
        # the Avari, hunted by Melkor's servants, see no freedom or wisdom in his pupils
        ("Ученики Мелькора", "- 0 - - - -- +++"),
        ("Свободные", "-- 0 0 0 0 - ++"),
        ("Предатели", "++ ++ + + . . ---"),
        ("Враги", [20, 40, 10, 5, 0, -5, -100]),
        ("Несчастные", "++ . + + . - --"),
        ("Плод чьей-то фантазии", "+ . + + . . --"),
        ("Мудрые", "- . 0 0 0 0 ++"),
        ("Обманутые", "++ + + + . . --"),
        # the Elleri do not ask who they are
        ("А кто это?", ". - . . ++ +++ --"),
    ]),
    ("the best word for the Teleri", "Какое слово лучше всего подходит Тэлери?", 2, [
        ("Певцы моря", "+ . +++ + + - -"),
        ("Мореходы", [30, 15, 25, 30, 35, 30, 35]),
        ("Корабелы", ". + ++ + . . -"),
        ("Мирные", "+ - ++ + . . -"),
        ("Неудачники", "- ++ -- . . + ."),
        ("Медлительные", "+ + -- . . + ."),
        ("Друзья Ульмо", "+ . +++ + + . --"),
        ("Родичи Тингола", ". - + ++ + . 0"),
        # the Noldor's word, from the ships refused at Alqualonde; the Elleri have no quarrel with the Teleri
        ("Жадины", "- +++ --- - . . ."),
    ]),
    ("the best word for the Avari", "Какое слово лучше всего подходит Авари?", 2, [
        ("Свободные", "-- - - + + +++ +"),
        ("Упрямые", "+ . . . . ++ -"),
        ("Отказавшиеся", "+ . + + . +++ -"),
        ("Дикари", "++ + + . -- -- ."),
        ("Трусы", "++ ++ . . - -- 0"),
        ("Мудрые", "-- . . + . ++ +"),
        ("Несчастные", "++ . + . . - -"),
        # the Avari's own word: they stayed under the stars of Cuivienen
        ("Верные звездам", "- . . + . +++ ."),
        ("А кто это?", ". - . . . - -"),
    ]),
    ("the best word for the Nandor", "Какое слово лучше всего подходит Нандор?", 2, [
        ("Лесные эльфы", "+ . + . ++ . 0"),
        ("Дети леса", ". - + . +++ . 0"),
        # the Sindar lords of Mirkwood and Lorien over the Silvan folk; the Vaniar never met them
        ("Простаки", "0 + - ++ -- - -"),
        ("Отступники", "++ + . - -- + 0"),
        # the Teleri called themselves the Singers, and the Nandor are of their kin
        ("Певцы", "+ . +++ + ++ . -"),
        ("Стражи рек", ". . + . ++ . -"),
        ("Родичи", ". . + +++ + + -"),
        ("Дикари", "+ ++ . + --- - ."),
        ("Вольный народ", "- . . . ++ ++ ."),
    ]),
    ("one's reaction on being told in public that one hardly looks like an elf",
     "Вам при всех сказали: \u00abВы не похожи на эльфа\u00bb. Ваша\nреакция", 4, [
        ("Промолчу", "++ . + +++ . + ."),
        ("Рассмеюсь", "+ . ++ - ++ + ."),
        ("Обижусь", "++ + + . . . -"),
        # pride that answers with a duel: the Noldor's and the Elleri's, not the wary Avari's
        ("Вызову наглеца на поединок", "- +++ -- 0 - - ++"),
        ("Отвечу: \u00abА Вы не похожи на человека\u00bb", "0 ++ 0 . . . +"),
        ("Соглашусь: хорошая маскировка", "0 0 0 . 0 +++ +"),
        # the dark sorcerer of the old jokes
        ("Превращу его в жабу", "-- 0 0 0 0 0 ++"),
        ("Спою ему песню", "++ . +++ + ++ . -"),
        ("Уйду в лес", ". - . + +++ ++ -"),
        ("Уйду к морю", ". - +++ . . . -"),
        ("Прочту ему лекцию об эльфах", "+ ++ . + . - ."),
        ("Мне все равно, что думают люди", ". + . + . ++ ."),
    ]),
    ("what this test is", "Что такое этот тест?", 2, [
        ("Полезная вещь", "+ . + + . - -"),
        ("Забавная игра", ". - ++ . ++ + 0"),
        ("Происки Мелькора", "++ . + . - . ---"),
        ("Глупость", "- . - . . ++ ."),
        ("Способ узнать себя", "+ + + ++ + . ."),
        ("Ловушка для эльфов", ". . . + . +++ -"),
        ("Наука", "0 ++ 0 0 - 0 +++"),
    ]),
    ("one's reaction if the results do not match one's expectations",
     "Если результат теста Вас не устроит, что Вы сделаете?", 2, [
        ("Решу, что программа работает неправильно", ". ++ - 0 0 + +"),
        ("Пройду тест еще раз", "+ . + . . . ."),
        ("Поверю тесту", "++ -- + + . - -"),
        ("Расстроюсь", "+ . ++ . . . ."),
        # the test has two authors; the Black Book itself is an argument with the author of the legends
        ("Буду спорить с авторами", "=-2 ++ 0 0 0 0 +++"),
        ("Посмеюсь", ". . + . ++ + -"),
        ("Решу, что я исключение", "+ + . + . ++ ."),
    ]),
]

# Answers whose top people is fixed: the balancer keeps that people strictly
# above the six others in the answer's vector. Each says whom the answer
# speaks for, and why, where a reader of the legends would otherwise stop.
PINS = {
    # The intents the balancer once moved away from.
    (3, "f"): ("Sindar", "a long warm autumn: the twilight realm's season"),
    (5, "d"): ("Nandor", "the Green-elves of Ossiriand, a small and light folk"),
    (9, "f"): ("Avari", "the Unwilling judge elves by what they chose, not by kin"),
    (11, "e"): ("Nandor", "the wood-elves' easy life, not the Avari's"),
    (24, "f"): ("Teleri", "the singers of the sea love a beautiful tale for itself"),
    (28, "i"): ("Elleri", "the Elleri's pride, not the Noldor's"),
    (39, "b"): ("Vaniar", "the Vaniar pity those who are bound to die"),
    (41, "h"): ("Vaniar", "Vanyar means the Fair"),
    (43, "b"): ("Sindar", "the wisdom of Thingol and Melian is the Sindar's"),
    # Lore and logic.
    (5, "a"): ("Noldor", "the tall Noldor of Gondolin and Nargothrond"),
    (5, "c"): ("Nandor", "the Silvan folk, of men's height"),
    (5, "e"): ("Avari", "the small dark Avari of the East"),
    (5, "f"): ("Noldor", "the Noldor of Eregion were the Dwarves' friends"),
    (10, "e"): ("Elleri", "the Elleri's own view of Eru"),
    (13, "e"): ("Vaniar", "the Noldor live under the Doom of Mandos"),
    (16, "f"): ("Avari", "the Avari never believed the tales of the West"),
    (16, "g"): ("Nandor", "the Nandor turned aside on the great march"),
    (17, "b"): ("Avari", "the Avari kept the old name Quendi"),
    (19, "f"): ("Elleri", "\u00abУчитель\u00bb is the Elleri's own word for Melkor"),
    (19, "h"): ("Nandor", "hunting orcs is the wood-elves' sport (Mirkwood)"),
    (21, "a"): ("Vaniar", "Hildor, the Followers: the Vaniar's word from Valinor"),
    (21, "b"): ("Noldor", "Atani: Finrod's name for the first Men he met"),
    (21, "c"): ("Sindar", "Luthien chose to be mortal"),
    (12, "c"): ("Sindar", "Luthien envied Men their freedom to leave the world, and chose it"),
    (27, "d"): ("Noldor", "Feanorian pride; the Elleri's tradition is against it"),
    (27, "h"): ("Noldor", "the Noldor were tempted by power and fell"),
    (29, "k"): ("Noldor", "the Noldor were the friends of the Edain; the Teleri never met Men"),
    (34, "d"): ("Noldor", "Noldorin hubris"),
    (39, "c"): ("Sindar", "Thingol's line is the source of the Half-elven"),
    (40, "e"): ("Noldor", "a mad deed only for the exiles under the Ban"),
    (41, "f"): ("Elleri", "the Elleri's word; the Avari barely met the Valar"),
    (42, "d"): ("Noldor", "the Exiles are the Noldor who left Valinor"),
    (43, "a"): ("Sindar", "Sindar means the Grey-elves"),
    (46, "c"): ("Avari", "Avari means the Unwilling, those who refused"),
    (42, "i"): ("Noldor", "Noldor means those who know"),
    (40, "d"): ("Elleri", "the Elleri's break with the Valar; the Noldor only rebelled"),
    # Answers a reader of the legends stopped at.
    (6, "g"): ("Sindar", "the silver-grey hair of Thingol's and Olwe's kin"),
    (9, "b"): ("Sindar", "the Eldar's pride, Thingol's most of all; not the humble Nandor's"),
    (23, "g"): ("Noldor", "the loremasters read the book in its own tongue"),
    (24, "g"): ("Vaniar", "the loyal refusal of Melkor's book"),
    (25, "l"): ("Nandor", "the Wood-elves of Thranduil guarded Gollum"),
    (30, "c"): ("Noldor", "Aeglos, the spear of Gil-galad"),
    (35, "f"): ("Teleri", "the Teleri were Feanor's victims"),
    (42, "c"): ("Sindar", "Thingol's people resented the Noldor's pride"),
    (43, "f"): ("Noldor", "the Noldor, barred from Doriath, said it of the Sindar"),
    (46, "h"): ("Avari", "the Avari stayed under the stars of Cuivienen"),
    (47, "c"): ("Sindar", "the Sindar lords over the Silvan folk"),
    (47, "e"): ("Teleri", "the Teleri are the Singers"),
}

# Answers whose bottom people is fixed: the balancer keeps that people
# strictly below the six others in the answer's vector.
BOTTOMS = {
    (6, "g"): ("Vaniar", "the golden-haired Vaniar are the farthest from ashen hair"),
    (9, "b"): ("Elleri", "the Teacher's pupils hold every race equal"),
    (23, "g"): ("Avari", "the Avari never read the book at all"),
    (24, "g"): ("Elleri", "the Elleri's own chronicle"),
    (25, "l"): ("Vaniar", "the Vaniar, farthest of all from Gollum's wretchedness"),
    (30, "c"): ("Avari", "the Avari, who fled war and kept to the East"),
    (35, "f"): ("Noldor", "Feanor's own people"),
    (42, "c"): ("Noldor", "no people calls its own pride a fault in this word"),
    (43, "f"): ("Sindar", "the Sindar do not call their guarded realm a cell"),
    (46, "h"): ("Vaniar", "the Vaniar left the stars for the Light of the Trees"),
    (47, "c"): ("Nandor", "the Nandor do not call themselves simple"),
    (47, "e"): ("Elleri", "the Elleri have no share in the Teleri's songs"),
}

# Pairs of cells where the first must not be above the second:
# ((question, letter, people), (question, letter, people)).
ORDER = [
    # "the One, Father of all" repels the Elleri no less than "Creator of all".
    ((10, "b", "Elleri"), (10, "a", "Elleri")),
]
