/*
 * Lets tests register the form classes through the program's own RegisterFrmClasses.
 */
#include "frm_test_support.h"

#include "frm/frm_classes.h"

void RegisterFormTestClasses() { RegisterFrmClasses(); }
