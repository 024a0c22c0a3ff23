#include "GuiFixture.h"

#include "main/TForm1.h"

void GuiTest::startProgram()
{
    createForms();
    Form1->show();
}
