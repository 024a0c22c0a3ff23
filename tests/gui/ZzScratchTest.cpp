/*
 * Saves pictures of pid_page for languages 0 and 2, first as opened and then scrolled to the SBOU
 * row; it asserts nothing, so the files are the only result.
 */
#include "FaultAfterFixture.h"
#include "pages/PidPage.h"
#include <QCoreApplication>
#include <QImage>
#include <QScrollArea>
#include <QLineEdit>
#include <QTimer>
class Scratch : public FaultAfterTest {};
TEST_F(Scratch, PidGerman)
{
    startLinked(controller(14, 0, 14));
    sim->setHolding(113, 1); sim->setHolding(114, 1);
    for (int lang : {0, 2}) {
        Form1->Language = lang;
        pid_page->show();
        QCoreApplication::processEvents();
        pid_page->grab().toImage().save(outputPath(QStringLiteral("scratch_pid_%1.png").arg(lang)));
        pid_page->ScrollBox2->ensureWidgetVisible(pid_page->row(PidPageRules::SBOU).edit);
        // Pending events run before the second grab, so language 0 gives scratch_pid_0b.png.
        QCoreApplication::processEvents();
        pid_page->grab().toImage().save(outputPath(QStringLiteral("scratch_pid_%1b.png").arg(lang)));
        pid_page->close();
        Form1->Timer1->stop();
    }
}
