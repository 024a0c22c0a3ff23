#pragma once
// The forms created at program start, one global instance each.
class TForm1;
class TPasswordDlg;
class Tinput_page;
class Tset_page;
class Tio2_page;
class Tio1_page;
class Tio3_page;
class Tpid_page;
class Tgenn_page;

extern TForm1* Form1;
extern TPasswordDlg* PasswordDlg;
extern Tinput_page* input_page;
extern Tset_page* set_page;
extern Tio2_page* io2_page;
extern Tio1_page* io1_page;
extern Tio3_page* io3_page;
extern Tpid_page* pid_page;
extern Tgenn_page* genn_page;

// Creates the nine forms in their order; only the main window is to be shown.
void createForms();
// Deletes them (the program's end, and between tests).
void destroyForms();
