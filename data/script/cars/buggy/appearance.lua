-- The drawn parts of the body and of each wheel.

body = {
	{ texture='buggy.png', fx='lit.fx', layer=0 },
	{ texture='metal.png', fx='lit.fx', layer=0 },
}
wheel_fr = {
	{ texture='tyre.png', fx='lit.fx', layer=0 },
	{ texture='rim.png', fx='lit.fx', layer=0 },
}
wheel_fl = {
	{ texture='tyre.png', fx='lit.fx', layer=0 },
	{ texture='rim.png', fx='lit.fx', layer=0 },
}
wheel_br = {
	{ texture='tyre.png', fx='lit.fx', layer=0 },
	{ texture='rim.png', fx='lit.fx', layer=0 },
}
wheel_bl = {
	{ texture='tyre.png', fx='lit.fx', layer=0 },
	{ texture='rim.png', fx='lit.fx', layer=0 },
}
