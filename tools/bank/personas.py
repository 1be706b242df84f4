# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Testers written from the texts alone: answer sheets filled in by reading
# the questions and answers of the bank and what the legends say of each
# people, never its point values. They were written and committed before any
# code in this folder scored them, and they are not changed to suit the
# values: a sheet that loses says something about the values, not the sheet.
#
# A sheet maps a question number to the letters ticked there (never more than
# the question's maximum; a question left out is answered with nothing).
#
# - STRONG: a tester of that people in character on every question.
# - EVERYDAY: a tester who reads the legends but belongs to none of the
#   peoples: on every question the plain choice that speaks for nobody.
# - MILD: the everyday sheet, except on the questions that bear on the
#   people, where the tester answers as the strong sheet does.

PEOPLES = ("Vaniar", "Noldor", "Teleri", "Sindar", "Nandor", "Avari", "Elleri")

EVERYDAY = {
    1: "d", 2: "c", 3: "b", 4: "ab", 5: "c", 6: "e", 7: "d", 8: "d",
    9: "c", 10: "a", 11: "be", 12: "b", 13: "a", 14: "a", 15: "b", 16: "a",
    17: "a", 18: "d", 19: "c", 20: "d", 21: "c", 22: "a", 23: "b", 24: "k",
    25: "ac", 26: "c", 27: "a", 28: "c", 29: "ab", 30: "a", 31: "b", 32: "b",
    33: "b", 34: "a", 35: "c", 36: "a", 37: "b", 38: "bc", 39: "c", 40: "j",
    41: "h", 42: "b", 43: "a", 44: "i", 45: "b", 46: "c", 47: "a", 48: "ab",
    49: "b", 50: "b",
}

STRONG = {
    # Light of the Trees, the Valar's own people on Taniquetil: Manwe and
    # Varda, gold and white, the loyal refusal of Melkor's book.
    "Vaniar": {
        1: "aj", 2: "ab", 3: "ab", 4: "a", 5: "a", 6: "a", 7: "b", 8: "ce",
        9: "e", 10: "ab", 11: "df", 12: "a", 13: "a", 14: "g", 15: "a",
        16: "ah", 17: "ae", 18: "e", 19: "ac", 20: "a", 21: "ab", 22: "abd",
        23: "d", 24: "eg", 25: "ac", 26: "a", 27: "ae", 28: "b", 29: "b",
        30: "eg", 31: "b", 32: "a", 33: "a", 34: "g", 35: "bc", 36: "a",
        37: "b", 38: "ac", 39: "a", 40: "ch", 41: "ag", 42: "g", 43: "h",
        44: "ac", 45: "d", 46: "cg", 47: "d", 48: "ah", 49: "e", 50: "c",
    },
    # Makers and loremasters, Aule's pupils, proud exiles of the Doom,
    # swords and the smithy, at war with the Dark.
    "Noldor": {
        1: "bd", 2: "c", 3: "ce", 4: "c", 5: "a", 6: "b", 7: "a", 8: "c",
        9: "a", 10: "bc", 11: "abi", 12: "b", 13: "c", 14: "a", 15: "b",
        16: "bg", 17: "ab", 18: "ab", 19: "bc", 20: "e", 21: "ab",
        22: "cef", 23: "g", 24: "de", 25: "fg", 26: "a", 27: "b", 28: "e",
        29: "h", 30: "a", 31: "c", 32: "ad", 33: "cd", 34: "d", 35: "ad",
        36: "a", 37: "a", 38: "b", 39: "a", 40: "bd", 41: "e", 42: "bi",
        43: "f", 44: "ad", 45: "i", 46: "c", 47: "c", 48: "dk", 49: "g",
        50: "ae",
    },
    # The Sea-elves of Alqualonde: Ulmo and Osse, ships and song, silver
    # hair, the kin slain for their ships.
    "Teleri": {
        1: "fj", 2: "ef", 3: "b", 4: "eh", 5: "b", 6: "c", 7: "f", 8: "b",
        9: "c", 10: "b", 11: "dh", 12: "d", 13: "b", 14: "c", 15: "g",
        16: "a", 17: "c", 18: "a", 19: "d", 20: "g", 21: "f", 22: "dh",
        23: "c", 24: "f", 25: "ae", 26: "b", 27: "a", 28: "g", 29: "bi",
        30: "bh", 31: "a", 32: "b", 33: "b", 34: "h", 35: "bc", 36: "a",
        37: "c", 38: "bd", 39: "a", 40: "a", 41: "a", 42: "e", 43: "i",
        44: "h", 45: "ac", 46: "a", 47: "g", 48: "hj", 49: "b", 50: "f",
    },
    # Thingol's people of Doriath under Melian's girdle: twilight and grey,
    # the bow and the wood, wary of the Noldor and of strangers.
    "Sindar": {
        1: "ce", 2: "d", 3: "cd", 4: "dh", 5: "b", 6: "cg", 7: "a", 8: "ad",
        9: "f", 10: "b", 11: "ag", 12: "a", 13: "d", 14: "d", 15: "ae",
        16: "d", 17: "d", 18: "g", 19: "ce", 20: "c", 21: "c", 22: "ad",
        23: "c", 24: "h", 25: "em", 26: "b", 27: "a", 28: "e", 29: "ag",
        30: "b", 31: "d", 32: "a", 33: "be", 34: "a", 35: "b", 36: "a",
        37: "d", 38: "b", 39: "a", 40: "f", 41: "e", 42: "ce", 43: "cd",
        44: "d", 45: "h", 46: "g", 47: "g", 48: "ai", 49: "e", 50: "c",
    },
    # The Wood-elves who left the March: humble folk of forest and river,
    # spring and green, song and the bow, who never saw Valinor.
    "Nandor": {
        1: "c", 2: "a", 3: "a", 4: "b", 5: "c", 6: "de", 7: "c", 8: "ad",
        9: "c", 10: "a", 11: "dh", 12: "d", 13: "d", 14: "c", 15: "b",
        16: "f", 17: "f", 18: "c", 19: "a", 20: "g", 21: "fg", 22: "adg",
        23: "f", 24: "k", 25: "ej", 26: "g", 27: "f", 28: "g", 29: "g",
        30: "b", 31: "a", 32: "c", 33: "f", 34: "a", 35: "h", 36: "a",
        37: "bd", 38: "ce", 39: "f", 40: "j", 41: "i", 42: "a", 43: "i",
        44: "i", 45: "d", 46: "a", 47: "ab", 48: "hi", 49: "b", 50: "f",
    },
    # The Unwilling who stayed under the stars at Cuivienen: free, stubborn
    # and wary, distrustful of the Valar and hunted by Melkor's servants.
    "Avari": {
        1: "dg", 2: "e", 3: "e", 4: "gh", 5: "b", 6: "b", 7: "e", 8: "f",
        9: "f", 10: "d", 11: "bg", 12: "b", 13: "b", 14: "bf", 15: "a",
        16: "ce", 17: "bc", 18: "g", 19: "e", 20: "f", 21: "d", 22: "g",
        23: "a", 24: "j", 25: "j", 26: "ef", 27: "f", 28: "d", 29: "dh",
        30: "d", 31: "e", 32: "i", 33: "d", 34: "a", 35: "h", 36: "c",
        37: "d", 38: "c", 39: "g", 40: "d", 41: "f", 42: "d", 43: "f",
        44: "d", 45: "e", 46: "ah", 47: "i", 48: "il", 49: "d", 50: "g",
    },
    # The Elleri Ahe of the Black Book of Arda: the Teacher's pupils, the
    # night and the storm, the Valar as jailers, the book as the truth.
    "Elleri": {
        1: "bg", 2: "dg", 3: "de", 4: "cg", 5: "c", 6: "b", 7: "ae", 8: "cf",
        9: "c", 10: "e", 11: "bg", 12: "c", 13: "g", 14: "fi", 15: "h",
        16: "c", 17: "c", 18: "f", 19: "f", 20: "d", 21: "g", 22: "cg",
        23: "h", 24: "abi", 25: "k", 26: "f", 27: "b", 28: "f", 29: "h",
        30: "f", 31: "f", 32: "h", 33: "de", 34: "d", 35: "g", 36: "c",
        37: "d", 38: "f", 39: "c", 40: "di", 41: "f", 42: "g", 43: "f",
        44: "bg", 45: "e", 46: "a", 47: "i", 48: "fg", 49: "e", 50: "g",
    },
}

# The questions on which each people's tester answers in character even when
# the rest of the sheet is everyday.
BEARING = {
    "Vaniar": (6, 9, 13, 14, 15, 16, 22, 24, 34, 36, 40, 41, 44),
    "Noldor": (6, 11, 13, 14, 16, 22, 23, 24, 27, 30, 35, 40, 42, 43, 48),
    "Teleri": (2, 6, 8, 13, 15, 22, 28, 30, 34, 35, 37, 38, 40, 42, 45, 48),
    "Sindar": (1, 2, 6, 7, 25, 31, 33, 40, 42, 43, 45),
    "Nandor": (1, 8, 15, 18, 22, 25, 29, 30, 41, 47, 48),
    "Avari": (14, 16, 17, 19, 20, 22, 26, 27, 28, 36, 41, 46, 47),
    "Elleri": (1, 2, 10, 12, 13, 14, 15, 16, 19, 23, 24, 32, 40, 44),
}


def mild(people):
    """The mild sheet of a people: everyday, in character where it bears."""
    sheet = dict(EVERYDAY)
    for n in BEARING[people]:
        sheet[n] = STRONG[people][n]
    return sheet


def sheets():
    """Every sheet as (name, people or None, kind, {question: letters})."""
    out = [("everyday", None, "everyday", dict(EVERYDAY))]
    for people in PEOPLES:
        out.append((people + " strong", people, "strong", dict(STRONG[people])))
        out.append((people + " mild", people, "mild", mild(people)))
    return out
