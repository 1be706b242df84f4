// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The memos' lines are written to fit 253 px, the room the old library's
// memo leaves for its text beside the scroll bar. Qt keeps a margin of 4 px
// on each side of a document; beside a wider scroll bar than Fusion's (the
// 17 px of Windows' own style) that leaves 250 px, and the longest lines
// lose their last letters. So the margin gives way, down to 1 px, until the
// text has its 253 px where the style lets it.

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>

inline constexpr int MemoLineWidth = 253;

inline void keepMemoLineWidth(QPlainTextEdit *memo)
{
    const int bar
        = memo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, memo->verticalScrollBar());
    const int room = memo->width() - 2 * memo->frameWidth() - bar;
    memo->document()->setDocumentMargin(std::clamp((room - MemoLineWidth) / 2, 1, 4));
    // Not an edit of the text.
    memo->document()->setModified(false);
}
