#include "pages/PageClose.h"

#include "main/Forms.h"
#include "main/TForm1.h"

#include <QTimer>

void pageWindowClosed()
{
    if (!Form1)
        return;
    Form1->setControlsEnabled(true);
    Form1->Timer1->start();
}
