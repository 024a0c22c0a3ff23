#pragma once
// A parameter page as the technician reaches it after the program's start-up:
// logged in, the page's Parameters menu item asks, the next tick opens the
// page and the poll waits until it closes.
#include "DialogLogin.h"

#include "login/TPasswordDlg.h"
#include "main/Forms.h"
#include "main/TForm1.h"
#include "sim/ControllerModel.h"
#include "sim/Simulator.h"

#include <QAction>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

// The demo's controller: a switching output in IO1, an analog input in IO2.
inline SimOptions demoController()
{
    return {.type = 4, .version = 12, .io1 = ControllerModel::SwitchingOutput, .io2 = ControllerModel::AnalogInput};
}

inline void logInAsTechnician()
{
    logInWithoutPassword(PasswordDlg->technicianbutton);
    ASSERT_TRUE(PasswordDlg->WriteAccess);
}

// The rows that the start-up's read of a page shows.
template <class Page, class Row>
void expectShown(Page* page, std::initializer_list<Row> rows)
{
    for (const Row r : rows)
        EXPECT_TRUE(page->row(r).shown()) << page->row(r).def->key;
}

// The item picked, the next tick: the page shown with its caption, the poll stopped.
inline void openFromMenu(QAction* item, QWidget* page, const QString& caption)
{
    ASSERT_TRUE(item->isVisible());
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    Form1->Timer1Timer();
    ASSERT_TRUE(page->isVisible());
    EXPECT_EQ(page->windowTitle(), caption);
    EXPECT_FALSE(Form1->Timer1->isActive());
}

// The page closed: the poll runs again.
inline void closeToThePoll(QWidget* page)
{
    page->close();
    EXPECT_TRUE(Form1->Timer1->isActive());
}

// Holding registers and the values the controller holds in them.
inline void expectHeld(const Simulator& sim, const std::vector<std::pair<int, int>>& words)
{
    for (const auto& [reg, value] : words)
        EXPECT_EQ(sim.holding(reg), value) << reg;
}
