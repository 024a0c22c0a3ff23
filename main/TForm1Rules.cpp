#include "main/TForm1.h"

#include <QLineEdit>

void TForm1::WriteParameter(std::int32_t, QLineEdit*)
{
    // Filled by the parameter rules.
}
