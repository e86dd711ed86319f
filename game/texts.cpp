// The two constant text tables of the scrollers. The credit lines carry their
// own leading spaces so that, written from the centre less 100 pixels in the
// scroller's face, they stand roughly centred.
#include "game_state.h"

namespace tyrdysh {

namespace {
// The blank between the credit groups; the same string each time.
inline constexpr char CreditGap[] = "                                     ";
}  // namespace

const Table1<const char*, CreditLineCount> CreditLines{{
    "          Тырдыш II v1.0",
    "                 ",
    "                СОЗДАТЕЛИ",
    "           Программист - Команда Тырдыш",
    "        2й программист - Команда Тырдыш",
    CreditGap,
    "              СОДЕРЖАНИЕ",
    "           Дизайнер - Команда Тырдыш",
    "            Сюжет - Команда Тырдыш",
    CreditGap,
    "           ОСОБОЕ СПАСИБО",
    "    Пилоту Астрову (tyrdysh.example.org)",
    "                  Механику Болтову",
    "Штурману Кометову за карты всех галактик",
    "     Радисту Эфирову за ночные эфиры",
    "               Повару Пельменеву",
    "   mailto:team@example.org",
    CreditGap,
    "          1 сентября 2004",
    "                                      ",
}};

const Table1<const char*, StoryLineCount> StoryLines{{
    "Уничтожив очередную тучу кораблей, ты узнал,",
    "кто за ними стоял: могучий клан Чёрной Звезды.",
    "Но глава клана пал в войне с тобой, и теперь",
    "тебе придётся искупить вину: от имени клана",
    "Чёрной Звезды сражаться с враждебным кланом",
    "Ржавого Крюка, а заодно с его врагами из клана",
    "Пустоты и с его друзьями из клана Ледяного Ветра.",
    "Так что работы у тебя впереди ещё очень много,",
    "а отдыхать будешь как-нибудь потом, пилот...",
}};

}  // namespace tyrdysh
