// The picture file the build drew (tierwright_pictures), compiled into the program as read-only
// data, so that the pictures the windows show are these bytes, mapped with the program itself:
// nothing to find, read or copy at start. Programs built without it draw their pictures.
#ifndef TIERWRIGHT_PICTURES_FILE
#error "TIERWRIGHT_PICTURES_FILE names the picture file the build drew"
#endif

asm(".section .rodata.tierwright_pictures,\"a\"\n"
    ".balign 64\n"
    ".globl tierwrightPictures\n"
    ".type tierwrightPictures, @object\n"
    "tierwrightPictures:\n"
    ".incbin \"" TIERWRIGHT_PICTURES_FILE "\"\n"
    ".globl tierwrightPicturesEnd\n"
    ".type tierwrightPicturesEnd, @object\n"
    "tierwrightPicturesEnd:\n"
    ".previous\n");
