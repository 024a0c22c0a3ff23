#pragma once
// What a page's write access switches, on any page: every row's editor and
// write button (hidden rows too) and the download buttons; the captions, the
// reads and the file buttons stay enabled.
#include "pages/PageFrame.h"

#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

inline void expectReadOnly(const TParameterPage& page)
{
    for (const ParameterRow& r : page.Rows) {
        EXPECT_FALSE(r.editor()->isEnabled()) << r.def->key;
        EXPECT_FALSE(r.write->isEnabled()) << r.def->key;
        EXPECT_TRUE(r.caption->isEnabled()) << r.def->key;
    }
    EXPECT_FALSE(page.download_current->isEnabled());
    EXPECT_FALSE(page.download_all->isEnabled());
    for (QToolButton* b :
         {page.upload_current, page.upload_all, page.SpeedButton1, page.SpeedButton2, page.SpeedButton3})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

inline void expectWritable(const TParameterPage& page)
{
    for (const ParameterRow& r : page.Rows)
        EXPECT_TRUE(r.editor()->isEnabled() && r.write->isEnabled()) << r.def->key;
    EXPECT_TRUE(page.download_current->isEnabled() && page.download_all->isEnabled());
}
