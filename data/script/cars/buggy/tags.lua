-- Where the wheels meet the body: the body's corner tags, then each wheel's own tag
-- (named after its corner) at the wheel centre.

tags = {
	{ name='body', tag='tag_fr', pos={1.25,-1,1.3}, rot={0,0,0,1} },
	{ name='body', tag='tag_fl', pos={-1.25,-1,1.3}, rot={0,0,0,1} },
	{ name='body', tag='tag_br', pos={1.25,-1,-1.3}, rot={0,0,0,1} },
	{ name='body', tag='tag_bl', pos={-1.25,-1,-1.3}, rot={0,0,0,1} },
	{ name='tag_fr', pos={0,0,0}, rot={0,0,0,1} },
	{ name='tag_fl', pos={0,0,0}, rot={0,0,0,1} },
	{ name='tag_br', pos={0,0,0}, rot={0,0,0,1} },
	{ name='tag_bl', pos={0,0,0}, rot={0,0,0,1} },
}
