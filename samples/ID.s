/* ID: a control or menu id named by the box, with no fields */
struct ID {
};
