#pragma once
// The one place that builds the forms: the controller handed to them, the
// nine forms in their order, the whole-controller operations and the host
// that the pages reach the program through. The global instances are its
// handles, for the program entry and the tests.
class Controller;
class TForm1;
class TPasswordDlg;
class Tinput_page;
class Tset_page;
class Tio2_page;
class Tio1_page;
class Tio3_page;
class Tpid_page;
class Tgenn_page;
class WholeOperations;
class PageHost;

extern Controller* Controller1;
extern TForm1* Form1;
extern TPasswordDlg* PasswordDlg;
extern Tinput_page* input_page;
extern Tset_page* set_page;
extern Tio2_page* io2_page;
extern Tio1_page* io1_page;
extern Tio3_page* io3_page;
extern Tpid_page* pid_page;
extern Tgenn_page* genn_page;
extern WholeOperations* Whole;
// What the pages reach the program through.
extern PageHost* Host;

// Creates the nine forms in their order on the controller; only the main
// window is to be shown. Without an argument a controller of its own is made.
void createForms(Controller& controller);
void createForms();
// Deletes them (the program's end, and between tests), and a controller of its own.
void destroyForms();
