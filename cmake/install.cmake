# Installing the game and packaging it as a .deb.
