/* Declares a at file scope with no type written, which older C takes as int. */
a;
