# The text frame benchmark needs nothing beside lumora_core: both figures are rates of our own
# drawing and tracking, with no outside peer to link.
