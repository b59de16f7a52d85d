// Puts every analyser table and counter back to its program-start state.  The
// line table and the flow grid's rows stay allocated for the next command:
// a load and a flow run write them before anything reads them.
#ifndef VOK_ANALYSER_ANAL_RESET_H
#define VOK_ANALYSER_ANAL_RESET_H

int anal_reset();

#endif
