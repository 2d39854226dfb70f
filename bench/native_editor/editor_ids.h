// Identifiers of the plain editor's resources and commands, shared by its .rc file and its code
// (the resource compiler reads #define only).
#pragma once

#define IDR_MAIN_MENU 100
#define IDR_ACCELERATORS 101

// The toolbar pictures, 16 x 16 on a silver background that is drawn transparent.
#define IDB_NEW 200
#define IDB_OPEN 201
#define IDB_SAVE 202
#define IDB_PRINT 203
#define IDB_BOLD 204
#define IDB_ITALIC 205
#define IDB_UNDERLINE 206
#define IDB_ALIGN_LEFT 207
#define IDB_ALIGN_CENTRE 208
#define IDB_ALIGN_RIGHT 209

// Commands of the menus, the accelerators and the toolbars.
#define IDM_NEW 1000
#define IDM_OPEN 1001
#define IDM_SAVE 1002
#define IDM_SAVE_AS 1003
#define IDM_PRINT 1004
#define IDM_EXIT 1005
#define IDM_UNDO 1010
#define IDM_CUT 1011
#define IDM_COPY 1012
#define IDM_PASTE 1013
#define IDM_FONT 1014
#define IDM_WORD_WRAP 1020
#define IDM_READ_ONLY 1021
#define IDM_ABOUT 1030
#define IDM_FONT_NAME 1040
#define IDM_FONT_SIZE 1041
#define IDM_BOLD 1042
#define IDM_ITALIC 1043
#define IDM_UNDERLINE 1044
#define IDM_ALIGN_LEFT 1045
#define IDM_ALIGN_CENTRE 1046
#define IDM_ALIGN_RIGHT 1047
