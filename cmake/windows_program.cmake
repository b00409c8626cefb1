# The Windows program: added with the window.
