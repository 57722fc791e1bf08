namespace kt::testing {}  // replaced by the fake platform
